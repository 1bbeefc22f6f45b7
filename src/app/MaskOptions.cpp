/*
 * Builds the mask tool's options row: the mask selector with its command buttons, and parameter
 * panels for the wizard, Sobel and magnet tools. Field edits write straight into the controller's
 * mask settings. ShowSettings and UpdateMaskList copy the controller's state back into the widgets
 * only where it differs. ShowTool shows or hides the sub-panels for the active tool, and focus on
 * the Sobel threshold field toggles the Sobel layer.
 */
#include "app/MaskOptions.h"

#include "app/OptionPanel.h"
#include "base/Rounding.h"
#include "editor/DataModuleMain.h"
#include "editor/ToolOptionPanels.h"
#include "texts/Text.h"
#include "widgets/ActionButton.h"
#include "widgets/EditZahlSpin.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

TMaskOptions::TMaskOptions(TDataModuleMain& dm, QWidget* parent) : QWidget(parent), FDm(dm) {
    setObjectName(QStringLiteral("PanelMaskOptions"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    BuildPanelMask();
    BuildParameterPanels();
    // The panels are laid out in this fixed order. Whether the wizard, Sobel and magnet panels
    // appear is decided later by ShowTool.
    for (QWidget* panel : {static_cast<QWidget*>(FPanelMask), static_cast<QWidget*>(FPanelWizard),
                           static_cast<QWidget*>(FPanelSobel), static_cast<QWidget*>(FPanelMagnet)})
        row->addWidget(panel);
}

void TMaskOptions::BuildPanelMask() {
    FPanelMask = new TOptionPanel("PanelMask", this);
    FComboBoxMasken = new QComboBox(FPanelMask);
    FComboBoxMasken->setObjectName(QStringLiteral("ComboBoxMasken"));
    FComboBoxMasken->setMinimumWidth(150);
    FComboBoxMasken->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Its pop-up menu repeats the commands of "Liste verwalten".
    FComboBoxMasken->setContextMenuPolicy(Qt::ActionsContextMenu);
    // nullptr marks a separator. A separator action owned by the combo box is made for it, because
    // the context menu lists only the widget's actions.
    const char* const listCommands[] = {
        "ActionNewMaskAndFill",  "ActionMaskeNew",    "ActionMaskeRename",
        "ActionMaskeDuplicate",  "ActionMaskeMerge",  nullptr,
        "ActionMaskeImport",     "ActionMaskeExport", nullptr,
        "ActionMaskeDeleteListe"};
    for (const char* name : listCommands) {
        if (!name) {
            auto* separator = new QAction(FComboBoxMasken);
            separator->setSeparator(true);
            FComboBoxMasken->addAction(separator);
        } else {
            FComboBoxMasken->addAction(FDm.Action(QString::fromLatin1(name)));
        }
    }
    // activated fires only on a user choice, not on setCurrentIndex, so refilling the list in
    // UpdateMaskList does not select a mask again.
    connect(FComboBoxMasken, &QComboBox::activated, this,
            [this](int index) { FDm.MaskOperations().SelectMask(index); });
    FPanelMask->Row()->addWidget(FComboBoxMasken);

    FPanelMaskEdit = new QWidget(FPanelMask);
    FPanelMaskEdit->setObjectName(QStringLiteral("PanelMaskEdit"));
    auto* edit = new QHBoxLayout(FPanelMaskEdit);
    edit->setContentsMargins(2, 0, 2, 0);
    edit->setSpacing(2);
    for (const char* name : {"ActionMaskModusAdd", "ActionMaskModusSub"})
        edit->addWidget(NewActionButton(FDm.Action(QString::fromLatin1(name)), FPanelMaskEdit));
    FPanelMask->Row()->addWidget(FPanelMaskEdit);

    FPanelMask->AddAction(FDm.Action(QStringLiteral("ActionNewMaskAndFill")));
    FPanelMask->AddSeparator();
    for (const char* name :
         {"ActionEdgeSmoothing", "ActionMaskeInflate", "ActionMaskeDeflate", "ActionMaskeNegieren",
          "ActionMaskeOverlay", "ActionMaskeRahmen", "ActionMaskeDelete"})
        FPanelMask->AddAction(FDm.Action(QString::fromLatin1(name)));
    FPanelMask->AddSeparator();
    for (const char* name : {"ActionFillEdgeSmoothing", "ActionMaskeFillBereich"})
        FPanelMask->AddAction(FDm.Action(QString::fromLatin1(name)));
}

void TMaskOptions::BuildParameterPanels() {
    TMaskSettings& settings = FDm.MaskSettings();

    FPanelWizard = new TOptionPanel("PanelMaskWizardParameter", this);
    auto* modeLabel = new QLabel(QStringLiteral("Erkennung:"), FPanelWizard);
    modeLabel->setObjectName(QStringLiteral("LabelWizardFillModus"));
    FComboBoxWizardFillModus = new QComboBox(FPanelWizard);
    FComboBoxWizardFillModus->setObjectName(QStringLiteral("ComboBoxWizardFillModus"));
    // One item per mode from wizfm_Intensity to wizfm_Sobel, each holding its mode value as data.
    // The items start empty and ShowTexts, which only relabels existing items, sets their texts.
    for (int m = wizfm_Intensity; m <= wizfm_Sobel; ++m)
        FComboBoxWizardFillModus->addItem(QString(), m);
    ShowTexts();
    FComboBoxWizardFillModus->setCurrentIndex(0);
    modeLabel->setBuddy(FComboBoxWizardFillModus);
    FPanelWizard->Row()->addWidget(modeLabel);
    FPanelWizard->Row()->addWidget(FComboBoxWizardFillModus);
    // The mode is read from the item's data rather than its index, and the controller's actions
    // are refreshed after every choice.
    connect(FComboBoxWizardFillModus, &QComboBox::activated, this, [this](int index) {
        FDm.MaskSettings().SetWizardFillMode(
            TWizardFillMode(FComboBoxWizardFillModus->itemData(index).toInt()));
        FDm.UpdateActions();
    });
    FToleranz = FPanelWizard->AddField("EditZahlSpinMaskWizardToleranz",
                                       QStringLiteral("Toleranz:"), 0, 255);
    connect(FToleranz, &TEditZahlSpin::Change, this,
            [&settings](double v) { settings.SetWizardToleranz(std::uint8_t(Round(v))); });

    FPanelSobel = new TOptionPanel("PanelMaskSobelParameter", this);
    FSobelThreshold = FPanelSobel->AddField("EditZahlSpinSobelThreshold",
                                            QStringLiteral("Grenzwert:"), 1, 254, 10);
    connect(FSobelThreshold, &TEditZahlSpin::Change, this,
            [&settings](double v) { settings.SetSobelThreshold(std::uint8_t(Round(v))); });
    // Focus entering the threshold field shows the Sobel layer and focus leaving hides it, so that
    // layer is visible only while the threshold is being edited.
    connect(FSobelThreshold, &TEditZahlSpin::Enter, this, [this] { SobelFieldFocus(true); });
    connect(FSobelThreshold, &TEditZahlSpin::Exit, this, [this] { SobelFieldFocus(false); });

    FPanelMagnet = new TOptionPanel("PanelMaskMagnetParameter", this);
    FEdgeSearchRadius = FPanelMagnet->AddField("EditZahlSpinEdgeSearchRadius",
                                               QStringLiteral("Suchradius:"), 5, 50, 5);
    connect(FEdgeSearchRadius, &TEditZahlSpin::Change, this,
            [&settings](double v) { settings.SetEdgeSearchRadius(EdgeSearchRadiusOfField(v)); });
}

void TMaskOptions::ShowTexts() {
    // This table is indexed by the mode value kept in each item's data, so its texts must stay in
    // enum order from wizfm_Intensity to wizfm_Sobel.
    const TTextBez modes[] = {t_wizfm_Intensity, t_wizfm_RGB, t_wizfm_R,
                              t_wizfm_G,         t_wizfm_B,   t_wizfm_Sobel};
    for (int i = 0; i < FComboBoxWizardFillModus->count(); ++i)
        FComboBoxWizardFillModus->setItemText(
            i, Txt(modes[FComboBoxWizardFillModus->itemData(i).toInt()]));
}

void TMaskOptions::SobelFieldFocus(bool focused) {
    // The signal tells the owner that the visible layers changed; this panel does not repaint the
    // view itself.
    FDm.Layers().Sobel.SetVisible(focused);
    emit ViewLayersChanged();
}

void TMaskOptions::ShowTool(const TToolOptionPanels& panels) {
    // PanelMask stays visible whatever the tool; only the add and subtract buttons inside it
    // follow panels.MaskEdit.
    FPanelMaskEdit->setVisible(panels.MaskEdit);
    FPanelWizard->setVisible(panels.MaskWizard);
    FPanelSobel->setVisible(panels.MaskSobel);
    FPanelMagnet->setVisible(panels.MaskMagnet);
}

void TMaskOptions::ShowSettings() {
    const TMaskSettings& s = FDm.MaskSettings();
    // A value is set only when it differs, which avoids redundant SetValue calls and any Change
    // they might emit, writing the same value back into the settings.
    const auto show = [](TEditZahlSpin* field, int value) {
        if (field->IntValue() != value)
            field->SetValue(value);
    };
    show(FToleranz, s.WizardToleranz());
    show(FSobelThreshold, s.SobelThreshold());
    show(FEdgeSearchRadius, s.EdgeSearchRadius());
    const int mode = FComboBoxWizardFillModus->findData(int(s.WizardFillMode()));
    // findData returns -1 when no item has that mode, and the box is then left as it is.
    if (mode >= 0 && mode != FComboBoxWizardFillModus->currentIndex())
        FComboBoxWizardFillModus->setCurrentIndex(mode);
}

void TMaskOptions::UpdateMaskList() {
    TMaskenList& masks = FDm.MaskenList();
    TMaskenData* current = masks.Item();
    const int selected = FComboBoxMasken->currentIndex();
    // The box is rebuilt unless it already shows this list: the same count, the same selected
    // position, and at that position the same mask object and name. For example, with three masks
    // where the second is current and has just been renamed, the index and pointer match but the
    // text differs, so all three items are rebuilt.
    const bool showsCurrent =
        selected == masks.ItemIndex() && FComboBoxMasken->count() == masks.Count() &&
        FComboBoxMasken->itemData(selected).value<void*>() == static_cast<void*>(current) &&
        FComboBoxMasken->itemText(selected) == current->Name();
    if (showsCurrent)
        return;
    // The blocker keeps clear, addItem and setCurrentIndex from emitting the box's signals while
    // it is refilled.
    const QSignalBlocker quiet(FComboBoxMasken);
    FComboBoxMasken->clear();
    for (int i = 0; i < masks.Count(); ++i)
        FComboBoxMasken->addItem(masks.Masks(i)->Name(),
                                 QVariant::fromValue(static_cast<void*>(masks.Masks(i))));
    FComboBoxMasken->setCurrentIndex(masks.ItemIndex());
}
