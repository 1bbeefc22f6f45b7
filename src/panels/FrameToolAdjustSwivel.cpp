/*
 * Builds the swivel panel as one column: a caption, a plane selector for the base plane and three
 * point panels. InitFrame must run before the panel talks to the tool. It stores the tool, gives
 * the selector its plane actions, ties each point panel to the matching swivel point and pipette,
 * and then reads the state in. ReadFromStoredata refills the selector and the point panels with
 * FinUpdate set, so the Picked signals raised by that refill are not written back. ShowSelection
 * only passes the highlight flags on to the point panels.
 */
#include "panels/FrameToolAdjustSwivel.h"

#include "editor/ToolAdjust.h"
#include "panels/EbeneSelector.h"
#include "panels/FrameEbeneAdjustPunkt.h"
#include "panels/PanelControls.h"
#include "panels/PanelIcons.h"
#include "texts/ComponentPath.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TFrameToolAdjustSwivel::TFrameToolAdjustSwivel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FrameToolAdjustSwivel1"));
    MarkComponentOwner(this);
    // As tall as its rows: spare height of the page goes below the panels.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(NewCaption(QStringLiteral("Grundfläche:"), this, "LabelGrundflaeche"));
    FEbene = new TEbeneSelector("PanelEbene", this);
    column->addWidget(FEbene);
    // Index p runs from 0 to 2 and becomes TEbenenPunkt(p); InitFrame uses the same index to pair
    // each panel with its swivel point and pipette.
    for (int p = 0; p < 3; ++p) {
        FPunkte[std::size_t(p)] = new TFrameEbeneAdjustPunkt(TEbenenPunkt(p), true, this);
        column->addWidget(FPunkte[std::size_t(p)]);
    }
    // Does nothing until InitFrame has set FTool, and nothing while ReadFromStoredata fills the
    // selector; otherwise the picked plane's ID goes to the tool's swivel logic.
    connect(FEbene, &TEbeneSelector::Picked, this, [this] {
        if (!FinUpdate && FTool)
            FTool->Swivel().Change(FEbene->SelectedEbeneID());
    });
}

QComboBox* TFrameToolAdjustSwivel::ComboBoxFillwertEbene() const {
    return FEbene->ComboBoxFillwertEbene();
}

void TFrameToolAdjustSwivel::InitFrame(TToolAdjust* tool,
                                       const std::array<QAction*, 4>& planeActions,
                                       const std::array<QAction*, 3>& pipettes) {
    FTool = tool;
    FEbene->SetActions(planeActions);
    for (int p = 0; p < 3; ++p)
        FPunkte[std::size_t(p)]->InitFrame(&tool->Swivel().Punkt(TEbenenPunkt(p)),
                                           pipettes[std::size_t(p)]);
    ReadFromStoredata();
}

void TFrameToolAdjustSwivel::ReadFromStoredata() {
    if (!FTool)
        return;
    FinUpdate = true;
    // The list is taken once, so the entries shown and the selected ID are worked out from the
    // same list.
    const std::vector<TEbeneEintrag> ebenen = FTool->Ebenen();
    FEbene->ShowEbenen(ebenen, FTool->Swivel().SelectedEbeneID(ebenen));
    for (TFrameEbeneAdjustPunkt* p : FPunkte)
        p->ReadFromStoredata();
    // The frame is enabled only while FTool->Free() is true; disabling it disables the selector
    // and point panels inside it as well.
    setEnabled(FTool->Free());
    FinUpdate = false;
}

void TFrameToolAdjustSwivel::ShowSelection(const std::array<bool, 3>& selected) {
    for (std::size_t p = 0; p < 3; ++p)
        FPunkte[p]->SetSelect(selected[p]);
}
