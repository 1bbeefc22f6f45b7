/*
 * Builds the plane panel: a bold caption, the name edit, three point panels bound to the points
 * held by FLogic, and OK / Cancel buttons driven by the data module's actions. Each OnShow of
 * FLogic runs ReadFromStoredata, which refills the name and every point panel and then the
 * highlights. FinUpdate stays true during that refill, so the name edit's handler does not send
 * the shown text back to FLogic as a change.
 */
#include "panels/FrameEbeneAdjust.h"

#include "editor/DataModuleMain.h"
#include "editor/PanelEditing.h"
#include "panels/FrameEbeneAdjustPunkt.h"
#include "panels/PanelControls.h"
#include "texts/ComponentPath.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrameEbeneAdjust::TFrameEbeneAdjust(TDataModuleMain& dm, QWidget* parent)
    : QFrame(parent), FDm(dm), FLogic(dm.PanelEditing().EbeneAdjust()) {
    setObjectName(QStringLiteral("FrameEbeneAdjust1"));
    MarkComponentOwner(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel* caption = NewCaption(QStringLiteral("Ebene bearbeiten"), this, "LabelCaption");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    column->addWidget(caption);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(NewCaption(QStringLiteral("Name:"), this, "LabelName"));
    FName = new QLineEdit(this);
    FName->setObjectName(QStringLiteral("EditName"));
    nameRow->addWidget(FName, 1);
    column->addLayout(nameRow);

    // The pipette names are indexed by the same p as the points, so point A gets the _A action;
    // this array and the loop bound of 3 must match the size of FPunkte.
    const char* pipettes[] = {"ActionToolPipette_Ebene_A", "ActionToolPipette_Ebene_B",
                              "ActionToolPipette_Ebene_C"};
    for (int p = 0; p < 3; ++p) {
        FPunkte[std::size_t(p)] = new TFrameEbeneAdjustPunkt(TEbenenPunkt(p), false, this);
        column->addWidget(FPunkte[std::size_t(p)]);
        // Each point panel gets the address of its point inside FLogic; InitFrame also runs the
        // point panel's own ReadFromStoredata.
        FPunkte[std::size_t(p)]->InitFrame(&FLogic.Punkt(TEbenenPunkt(p)),
                                           dm.Action(QString::fromLatin1(pipettes[p])));
    }

    auto* buttons = new QHBoxLayout;
    FOk = new QPushButton(this);
    FOk->setObjectName(QStringLiteral("ButtonOk"));
    BindButton(FOk, dm.Action(QStringLiteral("ActionEbeneAdjust_OK")));
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("ButtonCancel"));
    BindButton(FCancel, dm.Action(QStringLiteral("ActionEbeneAdjust_Cancel")));
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    column->addLayout(buttons);
    column->addStretch(1);

    // textEdited is not emitted by a programmatic setText; the FinUpdate check also drops any edit
    // that arrives while a refresh is running.
    connect(FName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!FinUpdate)
            FLogic.Change(text);
    });
    // Subscribed before the first read, so every later OnShow refills the panel.
    FShowId = FLogic.OnShow.Add([this] { ReadFromStoredata(); });
    ReadFromStoredata();
}

TFrameEbeneAdjust::~TFrameEbeneAdjust() {}

void TFrameEbeneAdjust::ReadFromStoredata() {
    FinUpdate = true;
    ShowText(FName, FLogic.EbeneData().Name());
    for (TFrameEbeneAdjustPunkt* p : FPunkte)
        p->ReadFromStoredata();
    // Highlights are set last, after every point panel has refilled its controls.
    ShowSelection();
    FinUpdate = false;
}

void TFrameEbeneAdjust::ShowSelection() {
    // PunktSelected is asked with false for the plane panel's points, whereas the tool panel asks
    // with true for its swivel points.
    for (TFrameEbeneAdjustPunkt* p : FPunkte)
        p->SetSelect(FDm.PanelEditing().PunktSelected(false, p->Punkt()));
}
