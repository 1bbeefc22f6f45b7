/*
 * Builds one value slot panel and keeps it in step with the TToolAdjustValue that FIndex picks out
 * of the tool. The constructor lays out a caption, a source list and rows for the constant, plane,
 * measured value, offset and sum. InitFrame binds the tool, plane actions and pipette, then reads
 * the state in. ReadFromStoredata writes the logic's display record into the controls with
 * FinUpdate set, so signals raised by that filling never reach Change. Change reads every control
 * back and sends them to the logic as one record. The display record's flags decide which rows are
 * shown.
 */
#include "panels/FrameToolAdjustValue.h"

#include "app/EditZahlSpin.h"
#include "editor/ToolAdjust.h"
#include "panels/EbeneSelector.h"
#include "panels/PanelControls.h"
#include "panels/PanelIcons.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"
#include "texts/Text.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates a named row widget and returns its horizontal layout through row, so the caller adds the
// row's controls next; margins and spacing match the column.
QWidget* NewRow(QWidget* parent, const char* name, QHBoxLayout*& row) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    return w;
}

// Builds one text per source from tfvs_Konst to tfvs_MP8 inclusive, in enum order, so text i
// belongs to source tfvs_Konst + i; it is rebuilt on each call and so follows the current texts.
QStringList SourceTexts() {
    QStringList texts;
    for (int s = tfvs_Konst; s <= tfvs_MP8; ++s)
        texts << Txt(TToolFillValueScrTextBez(TToolFillValueScr(s)));
    return texts;
}

// Relies on the point texts following t_tfvs_MP1 in TTextBez order: mp 0 gives t_tfvs_MP1 and mp 3
// gives the entry three past it.
QString MPText(int mp) {
    return Txt(TTextBez(int(t_tfvs_MP1) + mp));
}

} // namespace

TFrameToolAdjustValue::TFrameToolAdjustValue(int index, QWidget* parent)
    : QFrame(parent), FIndex(index) {
    setObjectName(QStringLiteral("FrameToolAdjustValue%1").arg(index));
    // The three value slots hold controls of the same names: each owns its own.
    MarkComponentOwner(this);
    // As tall as its rows: spare height of the page goes below the panels.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);

    // The slot's caption on a line of its own, the source list below it at full width.
    QHBoxLayout* row = nullptr;
    FCaption = NewCaption(Txt(t_FillwertCaption) + QLatin1Char(':'), this, "LabelCaption");
    // The slot's caption comes from the message table.
    MarkLiveCaption(FCaption);
    column->addWidget(FCaption);
    FSource = new QComboBox(this);
    FSource->setObjectName(QStringLiteral("ComboBoxFillwert"));
    // Each entry carries its source value as data, so SelectData and Change find entries by value;
    // the text is taken at position s - tfvs_Konst.
    for (int s = tfvs_Konst; s <= tfvs_MP8; ++s)
        FSource->addItem(SourceTexts().at(s - tfvs_Konst), s);
    column->addWidget(FSource);

    FKonstRow = NewRow(this, "PanelKonst", row);
    row->addWidget(NewRowCaption(Txt(t_tfvs_Konst) + QLatin1Char(':'), FKonstRow, "LabelKonst"));
    FKonst = NewZahlSpin("EditZahlSpinFillWert", 0, 255, FKonstRow);
    row->addWidget(FKonst, 1);
    FMPQuelle = new QToolButton(FKonstRow);
    FMPQuelle->setObjectName(QStringLiteral("ToolButtonMPQuelle"));
    MarkLiveCaption(FMPQuelle);
    // MenuButtonPopup splits the button: a click on the main part emits clicked, and the arrow
    // opens the menu that chooses the point.
    FMPQuelle->setPopupMode(QToolButton::MenuButtonPopup);
    FMPQuelle->setToolTip(QStringLiteral("Tiefe des Messpunkts übernehmen"));
    FMenu = new QMenu(FMPQuelle);
    FMenu->setObjectName(QStringLiteral("PopupMenuMPQuelle"));
    // A QActionGroup is exclusive by default, so only one point item is checked at a time.
    auto* group = new QActionGroup(FMenu);
    for (int mp = tmp_MP1; mp <= tmp_MP8; ++mp) {
        QAction* item = FMenu->addAction(MPText(mp));
        item->setObjectName(QStringLiteral("MenuItem_MP%1").arg(mp + 1));
        // The point index is stored as data; ReadFromStoredata checks the item whose data equals
        // the logic's MPQ.
        item->setData(mp);
        item->setCheckable(true);
        item->setActionGroup(group);
        // Ignored before InitFrame and during a refresh; otherwise the chosen point becomes the
        // slot's source point.
        connect(item, &QAction::triggered, this, [this, mp] {
            if (FTool && !FinUpdate)
                Logic().SetMPQIndex(TMessPunkt(mp));
        });
    }
    FMPQuelle->setMenu(FMenu);
    // Only checks that a tool is bound, then lets the logic copy the depth of its current source
    // point.
    connect(FMPQuelle, &QToolButton::clicked, this, [this] {
        if (FTool)
            Logic().TakeMPQuelle();
    });
    row->addWidget(FMPQuelle);
    FPipette = NewSmallButton("ToolButtonPipette", FKonstRow);
    row->addWidget(FPipette);
    column->addWidget(FKonstRow);

    FEbeneRow = new TEbeneSelector("PanelEbene", this);
    column->addWidget(FEbeneRow);

    FWertRow = NewRow(this, "PanelWert", row);
    row->addWidget(NewRowCaption(QStringLiteral("Wert:"), FWertRow, "LabelWert"));
    FWert = NewCaption(QStringLiteral("0"), FWertRow, "LabelMPTiefe");
    MarkLiveCaption(FWert);
    row->addWidget(FWert, 1);
    column->addWidget(FWertRow);

    FOffsetRow = NewRow(this, "PanelOffset", row);
    row->addWidget(NewRowCaption(QStringLiteral("Offset:"), FOffsetRow, "LabelOffset"));
    FOffset = NewZahlSpin("EditZahlSpinOffset", -255, 255, FOffsetRow);
    row->addWidget(FOffset, 1);
    column->addWidget(FOffsetRow);

    FSummeRow = NewRow(this, "PanelSumme", row);
    row->addWidget(NewRowCaption(QStringLiteral("Summe:"), FSummeRow, "LabelSummeCaption"));
    FSumme = NewCaption(QStringLiteral("0"), FSummeRow, "LabelSumme");
    MarkLiveCaption(FSumme);
    row->addWidget(FSumme, 1);
    column->addWidget(FSummeRow);

    // Kept for the state files; a slot always follows its measurement point.
    FAdjust = new QCheckBox(QStringLiteral("dyn. an TM anpassen"), this);
    FAdjust->setObjectName(QStringLiteral("CheckBoxAdjustDuringFilling"));
    FAdjust->hide();

    // All four editors lead into Change, which always sends the full record rather than the one
    // edited value.
    connect(FSource, &QComboBox::currentIndexChanged, this, [this] { Change(); });
    connect(FKonst, &TEditZahlSpin::Change, this, [this] { Change(); });
    connect(FEbeneRow, &TEbeneSelector::Picked, this, [this] { Change(); });
    connect(FOffset, &TEditZahlSpin::Change, this, [this] { Change(); });
}

QComboBox* TFrameToolAdjustValue::ComboBoxFillwertEbene() const {
    return FEbeneRow->ComboBoxFillwertEbene();
}

QWidget* TFrameToolAdjustValue::EbeneRow() const {
    return FEbeneRow;
}

// Valid only after InitFrame, because FTool is dereferenced unchecked; every caller tests FTool
// first.
TToolAdjustValue& TFrameToolAdjustValue::Logic() const {
    return FTool->Value(FIndex);
}

void TFrameToolAdjustValue::InitFrame(TToolAdjust* tool,
                                      const std::array<QAction*, 4>& planeActions,
                                      QAction* pipette) {
    FTool = tool;
    FEbeneRow->SetActions(planeActions);
    // With a null pipette the button gets no action, and ReadFromStoredata then skips the pipette
    // picture.
    if (pipette) {
        FPipette->setDefaultAction(pipette);
        ShowPipetteState(pipette);
    }
    ReadFromStoredata();
}

void TFrameToolAdjustValue::ReadFromStoredata() {
    if (!FTool)
        return;
    FinUpdate = true;
    // Every slot's caption comes from the message table.
    ShowText(FCaption, Logic().Caption());
    // Only the texts are renewed; entries and their data stay, so the current selection is kept.
    ShowItemTexts(FSource, SourceTexts());
    const std::vector<TEbeneEintrag> ebenen = FTool->Ebenen();
    const TToolAdjustValue::TAnzeige a = Logic().Anzeige(ebenen);
    ShowValue(FKonst, a.Konst);
    ShowValue(FOffset, a.Offset);
    // Checks the item for the current point and unchecks the rest; setChecked does not emit
    // triggered, so the menu handlers stay quiet.
    for (QAction* item : FMenu->actions())
        item->setChecked(item->data().toInt() == int(a.MPQ));
    ShowText(FMPQuelle, MPText(int(a.MPQ)));
    // Selects by source value; if the index moves, currentIndexChanged fires, and Change ignores
    // it because FinUpdate is still set.
    SelectData(FSource, int(a.Src));
    ShowText(FWert, QString::number(a.Wert));
    FAdjust->setChecked(a.AdjustDuringFilling);
    FEbeneRow->ShowEbenen(ebenen, a.EbeneID);
    ShowText(FSumme, QString::number(a.Summe));
    // Each row's visibility comes from its own flag in the display record.
    FKonstRow->setVisible(a.KonstRow);
    FWertRow->setVisible(a.WertRow);
    FEbeneRow->setVisible(a.EbeneRow);
    FOffsetRow->setVisible(a.OffsetRow);
    FSummeRow->setVisible(a.SummeRow);
    setEnabled(FTool->Free());
    if (FPipette->defaultAction())
        ShowPipetteState(FPipette->defaultAction());
    // Cleared last, so every signal raised by the filling above has already been dropped.
    FinUpdate = false;
}

void TFrameToolAdjustValue::Change() {
    if (FinUpdate || !FTool)
        return;
    // The record is built in the order source, constant, offset, plane ID, adjust flag; the source
    // is read from the entry's data, not from its position.
    Logic().Change({TToolFillValueScr(FSource->currentData().toInt()), FKonst->Value(),
                    FOffset->Value(), FEbeneRow->SelectedEbeneID(), FAdjust->isChecked()});
}
