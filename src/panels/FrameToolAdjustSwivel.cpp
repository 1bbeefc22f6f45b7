#include "panels/FrameToolAdjustSwivel.h"

#include "editor/ToolAdjust.h"
#include "panels/FrameEbeneAdjustPunkt.h"
#include "panels/PanelControls.h"
#include "panels/PanelIcons.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TFrameToolAdjustSwivel::TFrameToolAdjustSwivel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FrameToolAdjustSwivel1"));
    // As tall as its rows: spare height of the page goes below the panels.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(NewCaption(QStringLiteral("Grundfläche:"), this, "LabelGrundflaeche"));
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    FEbene = new QComboBox(this);
    FEbene->setObjectName(QStringLiteral("ComboBoxFillwertEbene"));
    FEbene->setContextMenuPolicy(Qt::ActionsContextMenu);
    FEbene->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FEbene->setMinimumContentsLength(5);
    row->addWidget(FEbene, 1);
    const char* buttonNames[] = {"ToolButtonEbeneAdd", "ToolButtonEbeneEdit", "ToolButtonEbeneDup",
                                 "ToolButtonEbeneDel"};
    for (int i = 0; i < 4; ++i) {
        FEbeneButtons[std::size_t(i)] = NewSmallButton(buttonNames[i], this);
        row->addWidget(FEbeneButtons[std::size_t(i)]);
    }
    column->addLayout(row);
    for (int p = 0; p < 3; ++p) {
        FPunkte[std::size_t(p)] = new TFrameEbeneAdjustPunkt(TEbenenPunkt(p), true, this);
        column->addWidget(FPunkte[std::size_t(p)]);
    }
    connect(FEbene, &QComboBox::currentIndexChanged, this, [this] {
        if (!FinUpdate && FTool)
            FTool->Swivel().Change(FEbene->currentData().toString());
    });
}

void TFrameToolAdjustSwivel::InitFrame(TToolAdjust* tool,
                                       const std::array<QAction*, 4>& planeActions,
                                       const std::array<QAction*, 3>& pipettes) {
    FTool = tool;
    const char* pictures[] = {"add", "edit", "dup", "del"};
    for (std::size_t i = 0; i < 4; ++i) {
        QAction* a = planeActions[i];
        if (!a)
            continue;
        if (a->icon().isNull())
            a->setIcon(PanelIcon(QString::fromLatin1(pictures[i])));
        FEbeneButtons[i]->setDefaultAction(a);
        FEbene->addAction(a);
    }
    for (int p = 0; p < 3; ++p)
        FPunkte[std::size_t(p)]->InitFrame(&tool->Swivel().Punkt(TEbenenPunkt(p)),
                                           pipettes[std::size_t(p)]);
    ReadFromStoredata();
}

void TFrameToolAdjustSwivel::ReadFromStoredata() {
    if (!FTool)
        return;
    FinUpdate = true;
    const std::vector<TEbeneEintrag> ebenen = FTool->Ebenen();
    QStringList names;
    QVariantList ids;
    for (const TEbeneEintrag& e : ebenen) {
        names << e.Name;
        ids << e.EbeneID;
    }
    ShowItems(FEbene, names, ids, FTool->Swivel().SelectedEbeneID(ebenen));
    FEbene->setToolTip(FEbene->currentText());
    for (TFrameEbeneAdjustPunkt* p : FPunkte)
        p->ReadFromStoredata();
    setEnabled(FTool->Free());
    FinUpdate = false;
}

void TFrameToolAdjustSwivel::ShowSelection(const std::array<bool, 3>& selected) {
    for (std::size_t p = 0; p < 3; ++p)
        FPunkte[p]->SetSelect(selected[p]);
}
