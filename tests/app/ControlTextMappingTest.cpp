/*
 * Builds a sample dialog with each kind of control the program names, then drives the control text
 * mapping with it. Captions, hints and items must go under sections named window_control, and
 * missing keys must be reported. Texts read from a file must reach the controls, and control state
 * must survive a save and a read through the text form. Windows, pop-ups and marked frames must
 * get their section names.
 */
#include "app/ControlTextMapping.h"
#include "base/IniFile.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentState.h"
#include "texts/ComponentTexts.h"
#include "widgets/EditZahlSpin.h"
#include "widgets/LabelFormat.h"
#include "widgets/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Names the new widget and adds it to the parent's layout when there is one. Every parent here has
// a layout by the time children are added.
template <class W> W* Add(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

// A small window of the program's kinds of controls, named as the program names them.
struct TSampleWindow {
    QDialog Window;
    QGroupBox* Group;
    QLabel* Label;
    QLabel* Placeholder;
    TLabelFormat* Tagged;
    QCheckBox* Check;
    QToolButton* ActionButton;
    QAction* Action;
    QTabWidget* Tabs;
    QWidget* Page;
    QSlider* Slider;
    QComboBox* Combo;
    QPlainTextEdit* Memo;
    QLineEdit* Edit;
    TEditZahlSpin* Number;
    TRadioGroup* Radio;
    QListWidget* List;
    QMenu* Menu;

    TSampleWindow() {
        RegisterControlTextMapping();
        Window.setObjectName("FormSample");
        Window.setWindowTitle("Beispiel");
        new QVBoxLayout(&Window);
        Group = Add<QGroupBox>(&Window, "GroupBox1");
        Group->setTitle("Gruppe");
        new QVBoxLayout(Group);
        Label = Add<QLabel>(Group, "LabelBez");
        Label->setText("Bezeichnung:");
        Label->setToolTip("Der Name");
        Placeholder = Add<QLabel>(Group, "LabelWert");
        // The text equals the object name, and the test expects no Caption key for this label.
        Placeholder->setText("LabelWert");
        Tagged = Add<TLabelFormat>(Group, "LabelFormatInfo");
        Tagged->SetCaption("<b>Fett</b> und normal");
        Check = Add<QCheckBox>(Group, "CheckBoxCmdShowHide");
        Check->setText("Ausblenden");
        Action = new QAction("Vorschau", &Window);
        Action->setObjectName("ActionPreview");
        // The button takes its text from the action. The file keeps that text under the action's
        // section only, and reading it back updates the button too.
        ActionButton = Add<QToolButton>(&Window, "ToolButtonPreview");
        ActionButton->setDefaultAction(Action);
        Tabs = Add<QTabWidget>(&Window, "PageControl1");
        // The page has no parent until addTab gives it to the tab widget. Its section is still
        // window plus page name, without the tab widget's name.
        Page = new QWidget;
        Page->setObjectName("TabSheetWerkzeug");
        Tabs->addTab(Page, "Werkzeug");
        new QVBoxLayout(Page);
        Slider = Add<QSlider>(Page, "TrackBarOpazi");
        Slider->setRange(0, 255);
        Combo = Add<QComboBox>(Page, "ComboBoxLangSelect");
        Memo = Add<QPlainTextEdit>(Page, "Memo1");
        Edit = Add<QLineEdit>(Page, "LabeledEditMono");
        Number = Add<TEditZahlSpin>(Page, "EditZahlSpinHLStep");
        // The range must hold the 250 that ControlStateRoundTrips sets.
        Number->SetRange(1, 1000000);
        Number->SetHint("Abstand der Höhenlinien");
        Radio = Add<TRadioGroup>(Page, "RadioGroupFillDir");
        Radio->setTitle("Reihenfolge der Verarbeitung");
        Radio->SetItems({"vom ersten zum letzten", "vom letzten zum ersten"});
        Radio->SetItemIndex(0);
        List = Add<QListWidget>(Page, "ListBoxMasken");
        Menu = new QMenu("Bearbeiten", &Window);
        Menu->setObjectName("MenuBearbeiten");
    }
};

} // namespace

TEST(ControlTextMapping, WindowTextsGoUnderTheirControlsSections) {
    TSampleWindow w;
    TIniFile ini;
    SaveCompTexte(&w.Window, ini);
    // Each case names a section and key and the expected text.
    const struct {
        const char* Section;
        const char* Key;
        const char* Value; // nullptr: the key must be absent
    } cases[] = {
        {"FormSample", "Caption", "Beispiel"},
        {"FormSample_GroupBox1", "Caption", "Gruppe"},
        {"FormSample_LabelBez", "Caption", "Bezeichnung:"},
        {"FormSample_LabelBez", "Hint", "Der Name"},
        {"FormSample_LabelWert", "Caption", nullptr},
        {"FormSample_LabelFormatInfo", "Caption", "<b>Fett</b> und normal"},
        {"FormSample_CheckBoxCmdShowHide", "Caption", "Ausblenden"},
        {"FormSample_ToolButtonPreview", "Caption", nullptr},
        {"FormSample_ActionPreview", "Caption", "Vorschau"},
        {"FormSample_TabSheetWerkzeug", "Caption", "Werkzeug"},
        {"FormSample_EditZahlSpinHLStep", "Hint", "Abstand der Höhenlinien"},
        {"FormSample_RadioGroupFillDir", "Caption", "Reihenfolge der Verarbeitung"},
        {"FormSample_RadioGroupFillDir", "Items_000", "vom ersten zum letzten"},
        {"FormSample_RadioGroupFillDir", "Items_001", "vom letzten zum ersten"},
        {"FormSample_MenuBearbeiten", "Caption", "Bearbeiten"},
    };
    for (const auto& c : cases) {
        // The default "-" makes a missing key differ from every expected value.
        if (c.Value)
            EXPECT_EQ(ini.ReadString(c.Section, c.Key, "-"), QString::fromUtf8(c.Value))
                << c.Section;
        else
            EXPECT_FALSE(ini.ValueExists(c.Section, c.Key)) << c.Section;
    }

    // An English file sets every text; what it lacks is listed for the translator.
    TIniFile en;
    // Values are written in quotes, and the controls are expected to show them without the quotes.
    for (const auto& c : cases)
        if (c.Value)
            en.WriteString(c.Section, c.Key, QStringLiteral("\"EN %1\"").arg(c.Value));
    // Removing the label's whole section makes both its keys missing and leaves the label's German
    // text unchanged.
    en.EraseSection("FormSample_LabelBez");
    EXPECT_EQ(MissingCompTexte(&w.Window, en),
              QStringList({"FormSample_LabelBez/Caption", "FormSample_LabelBez/Hint"}));
    ReadCompTexte(&w.Window, en);
    EXPECT_EQ(w.Window.windowTitle(), "EN Beispiel");
    EXPECT_EQ(w.Group->title(), "EN Gruppe");
    EXPECT_EQ(w.Label->text(), "Bezeichnung:");
    EXPECT_EQ(w.Tagged->Caption(), "EN <b>Fett</b> und normal");
    EXPECT_EQ(w.Tabs->tabText(0), "EN Werkzeug");
    EXPECT_EQ(w.Number->Hint(), "EN Abstand der Höhenlinien");
    EXPECT_EQ(w.Radio->Items(),
              QStringList({"EN vom ersten zum letzten", "EN vom letzten zum ersten"}));
    // The index stays 0 because the file still has two items.
    EXPECT_EQ(w.Radio->ItemIndex(), 0);
    EXPECT_EQ(w.Menu->title(), "EN Bearbeiten");
    EXPECT_EQ(w.Action->text(), "EN Vorschau");
    // The button's text follows its action.
    EXPECT_EQ(w.ActionButton->text(), "EN Vorschau");
}

TEST(ControlTextMapping, RadioGroupTakesTheItemsOfTheFile) {
    TSampleWindow w;
    // Five items with the last chosen, then a file with three. The old index 4 names no item, so
    // none is chosen, and the two extra buttons are deleted.
    w.Radio->SetItems({"a", "b", "c", "d", "e"});
    w.Radio->SetItemIndex(4);
    TIniFile ini;
    for (const char* key : {"Items_000", "Items_001", "Items_002"})
        ini.WriteString("FormSample_RadioGroupFillDir", key, QStringLiteral("\"%1\"").arg(key));
    ReadCompTexte(w.Radio, ini);
    EXPECT_EQ(w.Radio->Items(), QStringList({"Items_000", "Items_001", "Items_002"}));
    EXPECT_EQ(w.Radio->ItemIndex(), -1);
    EXPECT_EQ(w.Radio->findChildren<QRadioButton*>().size(), 3);
}

// What the person set in the controls is written to a settings file and read back.
TEST(ControlTextMapping, ControlStateRoundTrips) {
    TSampleWindow w;
    w.Slider->setValue(200);
    w.Combo->addItems({"Deutsch", "Englisch", "Latein"});
    w.Combo->setCurrentIndex(2);
    w.Memo->setPlainText("Höhenlinie\tWert\n100 m\t\t50");
    w.Edit->setText("/bilder/mono");
    w.Number->SetValue(250);
    w.Radio->SetItemIndex(1);
    w.Check->setChecked(true);
    w.List->addItems({"Maske 1", "Maske 2"});
    w.List->item(1)->setCheckState(Qt::Checked);

    TIniFile ini;
    // A stale third line is placed in the file first. Saving must replace the section, not add to
    // it.
    ini.WriteString("FormSample_Memo1", "Lines_002", "\"alt\"");
    SaveCompToIni(&w.Window, ini);
    // The memo text has one line break, so it is saved as two lines.
    EXPECT_EQ(ini.ReadSection("FormSample_Memo1"), QStringList({"Lines_000", "Lines_001"}));
    // ReadRaw shows that numbers are stored bare, while the number field's Text is stored quoted.
    EXPECT_EQ(ini.ReadRaw("FormSample_TrackBarOpazi", "Position", {}), "200");
    EXPECT_EQ(ini.ReadSection("FormSample_ComboBoxLangSelect"),
              QStringList({"Items_000", "Items_001", "Items_002", "ItemIndex"}));
    EXPECT_EQ(ini.ReadRaw("FormSample_EditZahlSpinHLStep", "Text", {}), "\"250\"");
    // A state key is written only for the checked item, State_001. The unchecked item gets none,
    // and after reading it has no check state at all.
    EXPECT_EQ(ini.ReadSection("FormSample_ListBoxMasken"),
              QStringList({"Items_000", "Items_001", "State_001"}));

    TIniFile reread;
    // The file passes through its serialized form, so the round trip also covers writing and
    // parsing.
    reread.LoadFromData(ini.ToData());
    TSampleWindow fresh;
    // The fresh combo starts with one item. Reading must replace the items, so the count is 3, not
    // 4.
    fresh.Combo->addItems({"x"});
    ReadCompFromIni(&fresh.Window, reread);
    EXPECT_EQ(fresh.Slider->value(), 200);
    EXPECT_EQ(fresh.Combo->count(), 3);
    EXPECT_EQ(fresh.Combo->currentText(), "Latein");
    EXPECT_EQ(fresh.Memo->toPlainText(), "Höhenlinie\tWert\n100 m\t\t50");
    EXPECT_EQ(fresh.Edit->text(), "/bilder/mono");
    EXPECT_EQ(fresh.Number->Value(), 250);
    EXPECT_EQ(fresh.Radio->Items(), w.Radio->Items());
    EXPECT_EQ(fresh.Radio->ItemIndex(), 1);
    EXPECT_TRUE(fresh.Check->isChecked());
    ASSERT_EQ(fresh.List->count(), 2);
    EXPECT_EQ(fresh.List->item(1)->checkState(), Qt::Checked);
    EXPECT_FALSE(fresh.List->item(0)->data(Qt::CheckStateRole).isValid());
}

TEST(ControlTextMapping, WindowsAndPopUps) {
    // Owners of sections: a dialog counts as a window and a menu does not, so the menu's section
    // carries the main form's name. A frame marked as component owner adds its own name between
    // the form and its controls.
    RegisterControlTextMapping();
    QWidget main;
    main.setObjectName("FormMain");
    QDialog dialog(&main);
    dialog.setObjectName("FormVerzeichnis");
    QMenu menu(&main);
    menu.setObjectName("PopupMenu1");
    auto* frame = new QWidget(&main);
    frame->setObjectName("FrameEbeneTopo");
    MarkComponentOwner(frame);
    auto* slider = new QSlider(frame);
    slider->setObjectName("TrackBarOpazi");
    EXPECT_TRUE(IsWindowWidget(&dialog));
    EXPECT_FALSE(IsWindowWidget(&menu));
    EXPECT_EQ(ComponentSection(&dialog), "FormVerzeichnis");
    EXPECT_EQ(ComponentSection(&menu), "FormMain_PopupMenu1");
    EXPECT_EQ(ComponentSection(slider), "FormMain_FrameEbeneTopo_TrackBarOpazi");
}
