/*
 * Builds the panel of one plane point: a source combo, a row with the constant spin, a split
 * button whose menu picks where the constant is copied from, and a pipette, a row with the current
 * value, and the offset with its sum. Edits of the combo and both spins go through Change, which
 * sends all four values to the point logic given by InitFrame. ReadFromStoredata fills every
 * control from the logic's TAnzeige snapshot, with FinUpdate set so the signals it raises are not
 * sent back. Until InitFrame supplies the logic, ReadFromStoredata, Change and the button and menu
 * handlers do nothing. SetSelect paints an inner frame to mark the point.
 */
#include "panels/FrameEbeneAdjustPunkt.h"

#include "app/EditZahlSpin.h"
#include "editor/EbenePunktAdjust.h"
#include "panels/PanelControls.h"
#include "panels/PanelIcons.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"
#include "texts/Text.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Highlight colour of PanelSelect; unselected, it takes the palette's Button colour.
const QColor kSelected(0xA6, 0xCA, 0xF0);

// Offsets t_ebp_A by the point's index, so point B (1) reads the text id right after t_ebp_A.
QString PunktText(TEbenenPunkt p) {
    return Txt(TTextBez(int(t_ebp_A) + int(p)));
}

// Ten texts in combo order: the first source (swivel point or depth map), the constant, then MP1
// to MP8 from the eight ids after t_eps_MP1. The constructor indexes this list by the source value
// itself, so its order must match the source values.
QStringList SourceTexts(bool swivel) {
    QStringList texts{Txt(swivel ? t_eps_Swiv : t_eps_TMap), Txt(t_eps_Konst)};
    for (int k = 0; k < 8; ++k)
        texts << Txt(TTextBez(int(t_eps_MP1) + k));
    return texts;
}

// Swivel panels prefix the point name with the target-value text; plane panels show the point name
// alone.
QString GroupTitle(TEbenenPunkt p, bool swivel) {
    return swivel ? Txt(t_TargetValue) + QLatin1Char(' ') + PunktText(p) : PunktText(p);
}

} // namespace

TFrameEbeneAdjustPunkt::TFrameEbeneAdjustPunkt(TEbenenPunkt punkt, bool swivel, QWidget* parent)
    : QFrame(parent), FPunkt(punkt), FSwivel(swivel) {
    // 'A' plus the point index gives the name's letter, e.g. point 2 gives 'C'.
    const QString letter = QString(QChar('A' + int(punkt)));
    setObjectName((swivel ? QStringLiteral("FrameEbeneAdjustSwivelPunkt_")
                          : QStringLiteral("FrameEbeneAdjustPunkt_")) +
                  letter);
    // The three points hold controls of the same names: each owns its own.
    MarkComponentOwner(this);
    // As tall as its rows: spare height of the page goes below the panels.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The frame whose background SetSelect paints; its 1-pixel margins leave a rim of that colour
    // around the group box.
    FPanelSelect = new QFrame(this);
    FPanelSelect->setObjectName(QStringLiteral("PanelSelect"));
    outer->addWidget(FPanelSelect);
    auto* selectLayout = new QVBoxLayout(FPanelSelect);
    selectLayout->setContentsMargins(1, 1, 1, 1);
    FGroup = new QGroupBox(GroupTitle(punkt, swivel), FPanelSelect);
    FGroup->setObjectName(QStringLiteral("GroupBox1"));
    // "Zielwert Punkt A": built from the message table.
    MarkLiveCaption(FGroup);
    selectLayout->addWidget(FGroup);
    auto* column = new QVBoxLayout(FGroup);
    column->setContentsMargins(4, 3, 4, 3);
    column->setSpacing(3);

    FValueSrc = new QComboBox(FGroup);
    FValueSrc->setObjectName(QStringLiteral("ComboBoxValueSrc"));
    const QStringList sources = SourceTexts(swivel);
    // Each item carries its source value as data and takes its text from that same index, so
    // sources needs an entry for every value up to eps_MP8.
    for (int src = eps_TMap; src <= eps_MP8; ++src)
        FValueSrc->addItem(sources.at(src), src);
    column->addWidget(FValueSrc);

    // Constant, the button that copies a value into it (its menu chooses from where) and the
    // pipette.
    FKonstRow = new QWidget(FGroup);
    auto* konst = new QHBoxLayout(FKonstRow);
    konst->setContentsMargins(0, 0, 0, 0);
    konst->setSpacing(3);
    FKonst = NewZahlSpin("EditZahlSpinFillWert", 0, 255, FKonstRow);
    konst->addWidget(FKonst, 1);
    FMPQuelle = new QToolButton(FKonstRow);
    FMPQuelle->setObjectName(QStringLiteral("ToolButtonMPQuelle"));
    MarkLiveCaption(FMPQuelle);
    FMPQuelle->setPopupMode(QToolButton::MenuButtonPopup);
    FMPQuelle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FMenu = new QMenu(FMPQuelle);
    FMenu->setObjectName(QStringLiteral("PopupMenuMPQuelle"));
    auto* group = new QActionGroup(FMenu);
    // One checkable item per copy source, exclusive through the action group, with a separator
    // before the measurement points. The item whose value equals the point's own index is
    // disabled, e.g. item 1 for point B.
    for (int q = eapkq_Pkt_A; q <= eapkq_MP8; ++q) {
        if (q == eapkq_MP1)
            FMenu->addSeparator();
        QAction* item =
            FMenu->addAction(TEbenePunktAdjust::MPQText(TEbenenAdjustPunktKonstQuelle(q)));
        item->setObjectName(QStringLiteral("MenuItem_%1").arg(q));
        item->setData(q);
        item->setCheckable(true);
        item->setActionGroup(group);
        item->setEnabled(q != int(punkt));
        // Choosing an item only sets which source the button copies from; the copy itself happens
        // on the button's main part.
        connect(item, &QAction::triggered, this, [this, q] {
            if (FLogic && !FinUpdate)
                FLogic->SetMPQIndex(TEbenenAdjustPunktKonstQuelle(q));
        });
    }
    FMPQuelle->setMenu(FMenu);
    // With MenuButtonPopup, clicked comes from the main part of the button, not the arrow, and
    // asks the logic to copy from the chosen source.
    connect(FMPQuelle, &QToolButton::clicked, this, [this] {
        if (FLogic)
            FLogic->TakeMPQuelle();
    });
    konst->addWidget(FMPQuelle);
    FPipette = NewSmallButton("ToolButtonPipette", FKonstRow);
    konst->addWidget(FPipette);
    column->addWidget(FKonstRow);

    FWertRow = new QWidget(FGroup);
    auto* wert = new QHBoxLayout(FWertRow);
    wert->setContentsMargins(0, 0, 0, 0);
    // Named apart: the language files address both captions through the tool panel.
    wert->addWidget(swivel ? NewCaption(QStringLiteral("Zielwert:"), FWertRow, "LabelZielwert")
                           : NewCaption(QStringLiteral("Wert:"), FWertRow, "LabelWert"));
    // Starts at "0" and is refilled from TAnzeige::Wert.
    FWert = NewCaption(QStringLiteral("0"), FWertRow, "LabelTiefe");
    MarkLiveCaption(FWert);
    wert->addWidget(FWert, 1);
    column->addWidget(FWertRow);

    auto* sums = new QGridLayout;
    sums->setContentsMargins(0, 0, 0, 0);
    sums->setHorizontalSpacing(4);
    sums->addWidget(NewCaption(QStringLiteral("Offset:"), FGroup, "LabelOffset"), 0, 0);
    FOffset = NewZahlSpin("EditZahlSpinOffset", -255, 255, FGroup);
    sums->addWidget(FOffset, 0, 1);
    sums->addWidget(NewCaption(QStringLiteral("Summe:"), FGroup, "LabelSummeCaption"), 0, 2);
    FSumme = NewCaption(QStringLiteral("0"), FGroup, "LabelSumme");
    MarkLiveCaption(FSumme);
    // Reserves the width of "-0000", so the column does not shift as the number of digits in the
    // sum changes.
    FSumme->setMinimumWidth(FSumme->fontMetrics().horizontalAdvance(QStringLiteral("-0000")));
    sums->addWidget(FSumme, 0, 3);
    sums->setColumnStretch(1, 1);
    column->addLayout(sums);

    // Kept for the state files; a point always follows its measurement point.
    FAdjust = new QCheckBox(QStringLiteral("dyn. an TM anpassen"), FGroup);
    FAdjust->setObjectName(QStringLiteral("CheckBoxAdjustDuringFilling"));
    // Hidden, yet set by ReadFromStoredata and read by Change, so the flag passes through each
    // change.
    FAdjust->hide();

    // All three controls feed Change, which sends the full value set, not only the control that
    // changed.
    connect(FValueSrc, &QComboBox::currentIndexChanged, this, [this] { Change(); });
    connect(FKonst, &TEditZahlSpin::Change, this, [this] { Change(); });
    connect(FOffset, &TEditZahlSpin::Change, this, [this] { Change(); });
    // autoFillBackground is still off here, so SetSelect does not return early and paints the
    // unselected colour.
    SetSelect(false);
}

// A null pipette leaves the pipette button without an action, and ReadFromStoredata then skips its
// state.
void TFrameEbeneAdjustPunkt::InitFrame(TEbenePunktAdjust* logic, QAction* pipette) {
    FLogic = logic;
    if (pipette) {
        FPipette->setDefaultAction(pipette);
        ShowPipetteState(pipette);
    }
    ReadFromStoredata();
}

void TFrameEbeneAdjustPunkt::ReadFromStoredata() {
    if (!FLogic)
        return;
    FinUpdate = true;
    // The title and item texts are reapplied on every read so that a language change shows; the
    // title is only set when it differs.
    if (FGroup->title() != GroupTitle(FPunkt, FSwivel))
        FGroup->setTitle(GroupTitle(FPunkt, FSwivel));
    ShowItemTexts(FValueSrc, SourceTexts(FSwivel));
    const TEbenePunktAdjust::TAnzeige a = FLogic->Anzeige();
    // Checks the item matching the current copy source, and the action group unchecks the others.
    // Separators are skipped because their data is invalid and toInt would give 0.
    for (QAction* item : FMenu->actions())
        if (!item->isSeparator() && item->data().toInt() == int(a.MPQ))
            item->setChecked(true);
    ShowText(FMPQuelle, TEbenePunktAdjust::MPQText(a.MPQ));
    SelectData(FValueSrc, int(a.Src));
    ShowValue(FKonst, a.Konst);
    ShowValue(FOffset, a.Offset);
    FAdjust->setChecked(a.AdjustDuringFilling);
    ShowText(FWert, QString::number(a.Wert));
    ShowText(FSumme, QString::number(a.Summe));
    // Which rows are shown is decided by the logic, not derived here from the source.
    FKonstRow->setVisible(a.KonstRow);
    FWertRow->setVisible(a.WertRow);
    if (FPipette->defaultAction())
        ShowPipetteState(FPipette->defaultAction());
    FinUpdate = false;
}

// Reads all four controls and sends them as one record; e.g. changing only the offset to 10 still
// resends the current source, the constant and the hidden flag.
void TFrameEbeneAdjustPunkt::Change() {
    if (FinUpdate || !FLogic)
        return;
    FLogic->Change({TEbenenPunktValueSrc(FValueSrc->currentData().toInt()), FKonst->Value(),
                    FOffset->Value(), FAdjust->isChecked()});
}

// Skips only when the value is unchanged and the background has already been painted once.
void TFrameEbeneAdjustPunkt::SetSelect(bool value) {
    if (value == FSelect && FPanelSelect->autoFillBackground())
        return;
    FSelect = value;
    ShowBackground(FPanelSelect, value ? kSelected : palette().color(QPalette::Button));
}
