/*
 * Tests how objects are named as INI sections and how their texts and state are saved and read
 * back, using plain QObjects instead of widgets. Dynamic properties hold each object's kind and
 * values. Rows registered once for the suite tell the component code how to reach those
 * properties. Each test builds a small object tree, runs the section, walk, save or read functions
 * on it, and checks the names, order, INI keys or property values that result.
 */
#include "ProgramFolder.h"

#include "base/IniFile.h"
#include "texts/ActionList.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"
#include "texts/ComponentState.h"
#include "texts/ComponentTexts.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

// Stand-ins for controls: plain objects whose kind and values are dynamic properties, with rows
// of their own, so the walks are tested without widgets.
void RegisterTestRows() {
    // The row matches objects whose "kind" property is "label" and reaches caption and hint
    // through dynamic properties of those names.
    TComponentRow label;
    label.Name = "TestLabel";
    label.Matches = [](const QObject* o) {
        return o->property("kind").toString() == QLatin1String("label");
    };
    label.Caption = PropertyAccess("caption");
    label.Hint = PropertyAccess("hint");
    TComponentRows::Instance().Add(label);

    TComponentRow radio;
    radio.Name = "TestRadioGroup";
    radio.Matches = [](const QObject* o) {
        return o->property("kind").toString() == QLatin1String("radio");
    };
    radio.Caption = PropertyAccess("caption");
    radio.TextItems = PropertyAccess("items");
    // Items are kept as a numbered list and the selection as an integer; the tests below expect
    // keys such as Items_000 and ItemIndex.
    radio.State = {{TStateKind::NumberedList, "Items", PropertyAccess("items")},
                   {TStateKind::Integer, "ItemIndex", PropertyAccess("index")}};
    TComponentRows::Instance().Add(radio);

    TComponentRow edit;
    edit.Name = "TestEdit";
    edit.Matches = [](const QObject* o) {
        return o->property("kind").toString() == QLatin1String("edit");
    };
    // The edit row has no translatable texts, only its text as state.
    edit.State = {{TStateKind::EditText, "Text", PropertyAccess("text")}};
    TComponentRows::Instance().Add(edit);
}

// The parent owns and deletes the object; kind is set only when given, so objects without it match
// none of the test rows.
QObject* Make(const char* name, QObject* parent, const char* kind = nullptr) {
    auto* o = new QObject(parent);
    o->setObjectName(QLatin1String(name));
    if (kind)
        o->setProperty("kind", QByteArray(kind));
    return o;
}

// The action's text is given separately from its name, so tests can make them equal or different.
QAction* MakeAction(const char* name, const QString& text, QObject* parent) {
    auto* a = new QAction(text, parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

class ComponentWalk : public ::testing::Test {
protected:
    // The rows are registered once for all tests of the suite.
    static void SetUpTestSuite() { RegisterTestRows(); }
};

} // namespace

// Checks the section names: an object's name is prefixed by its window's name and by any owner
// marked in between, nameless or Qt-internal objects get no section, and a window without a name
// leaves its controls with bare names.
TEST_F(ComponentWalk, SectionsFollowOwnersAndNames) {
    QObject formMain;
    formMain.setObjectName("FormMain");
    QObject* panel = Make("PanelRight", &formMain);
    // The test expects a nameless object to have an empty section while named objects below it
    // still get one.
    QObject* unnamed = Make("", panel);
    QObject* frame = Make("FrameMesspunkt_1", unnamed);
    // The frame is marked as owner, so its name enters the sections of everything below it, as
    // LabelBez shows; unmarked parents such as PanelRight add nothing.
    MarkComponentOwner(frame);
    QObject* inner = Make("", frame);
    QObject* label = Make("LabelBez", inner);
    // This Qt-internal child is expected to have no section, while TabSheet1 below it is named
    // directly after FormMain.
    QObject* internal = Make("qt_tabwidget_stackedwidget", &formMain);
    QObject* page = Make("TabSheet1", internal);
    QObject splash; // a window without a name: its controls have bare names
    QObject* splashLabel = Make("LabelVersion", &splash);
    QObject dataModule;
    dataModule.setObjectName("DataModuleMain");
    // The action is named after the data module that holds it, just as a control is named after
    // its window.
    QAction* action = MakeAction("ActionPreview", "Vorschau", &dataModule);

    const struct {
        const QObject* Object;
        const char* Section;
    } cases[] = {
        {&formMain, "FormMain"},
        {panel, "FormMain_PanelRight"},
        {unnamed, ""},
        {frame, "FormMain_FrameMesspunkt_1"},
        {label, "FormMain_FrameMesspunkt_1_LabelBez"},
        {internal, ""},
        {page, "FormMain_TabSheet1"},
        {&splash, ""},
        {splashLabel, "LabelVersion"},
        {action, "DataModuleMain_ActionPreview"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComponentSection(c.Object), QLatin1String(c.Section)) << c.Section;

    // Children first, each with everything below it, then the object; nameless ones skipped.
    QStringList order;
    // The expected order lists children before their parents; nameless and internal objects are
    // left out, but their named descendants still appear.
    WalkComponents(&formMain, [&](QObject*, const QString& s) { order << s; });
    EXPECT_EQ(order, QStringList({"FormMain_FrameMesspunkt_1_LabelBez", "FormMain_FrameMesspunkt_1",
                                  "FormMain_PanelRight", "FormMain_TabSheet1", "FormMain"}));
}

TEST_F(ComponentWalk, OtherWindowsInTheTreeAreWalkedOnTheirOwn) {
    QObject formMain;
    formMain.setObjectName("FormMain");
    QObject* dialog = Make("FormVerzeichnis", &formMain);
    Make("ButtonOk", dialog);
    // The window test decides which objects count as windows. Because dialog is one, its button is
    // named after dialog rather than FormMain, and a walk from FormMain stops at it.
    SetComponentWindowTest([dialog](const QObject* o) { return o == dialog; });
    EXPECT_EQ(ComponentSection(dialog->findChild<QObject*>("ButtonOk")),
              "FormVerzeichnis_ButtonOk");
    QStringList order;
    WalkComponents(&formMain, [&](QObject*, const QString& s) { order << s; });
    EXPECT_EQ(order, QStringList({"FormMain"}));
    order.clear();
    WalkComponents(dialog, [&](QObject*, const QString& s) { order << s; });
    EXPECT_EQ(order, QStringList({"FormVerzeichnis_ButtonOk", "FormVerzeichnis"}));
    // The window test is reset before the test ends, so later tests do not reach dialog after it
    // is gone.
    SetComponentWindowTest({});
}

// Saving writes a text only when it says something and leaves keys already in the file untouched;
// reading sets the texts it finds.
TEST_F(ComponentWalk, TextsAreWrittenWhenWorthItAndNeverOverwritten) {
    QObject form;
    form.setObjectName("FormX");
    QObject* named = Make("LabelBez", &form, "label");
    // A label whose caption equals its own name is expected to get no section, while the action
    // ActionFill, whose text equals its name, still gets its Caption written.
    named->setProperty("caption", QString("LabelBez")); // a placeholder caption
    QObject* multi = Make("LabelInfo", &form, "label");
    multi->setProperty("caption", QString("Zeile 1\nZeile\t2"));
    multi->setProperty("hint", QString("Hinweis"));
    QObject* empty = Make("LabelLeer", &form, "label");
    empty->setProperty("caption", QString());
    QAction* same = MakeAction("ActionFill", "ActionFill", &form);
    QAction* tipless = MakeAction("ActionUndo", "&Rückgängig...", &form);
    QAction* tipped = MakeAction("ActionRedo", "Wiederholen", &form);
    tipped->setToolTip("Letzten Schritt wiederholen");
    // An action with text "-" is expected to leave no section.
    QAction* separator = MakeAction("N1", "-", &form);
    (void)same, (void)tipless, (void)separator;

    TIniFile ini;
    // This hint is already in the file, so saving must keep it rather than write "Hinweis".
    ini.WriteString("FormX_LabelInfo", "Hint", "\"Translated hint\"");
    SaveCompTexte(&form, ini);
    EXPECT_FALSE(ini.SectionExists("FormX_LabelBez"));
    EXPECT_FALSE(ini.SectionExists("FormX_LabelLeer"));
    EXPECT_FALSE(ini.SectionExists("FormX_N1"));
    // ReadRaw shows the stored form: quoted, with the line feed and tab written as <LF> and <TAB>;
    // ReadString returns the value without the quotes.
    EXPECT_EQ(ini.ReadRaw("FormX_LabelInfo", "Caption", {}), "\"Zeile 1<LF>Zeile<TAB>2\"");
    EXPECT_EQ(ini.ReadString("FormX_LabelInfo", "Hint", {}), "Translated hint");
    EXPECT_EQ(ini.ReadString("FormX_ActionFill", "Caption", {}), "ActionFill");
    EXPECT_EQ(ini.ReadString("FormX_ActionUndo", "Caption", {}), "&Rückgängig...");
    // An action without its own tooltip still reports one derived from its text, and that tooltip
    // must not be saved.
    EXPECT_FALSE(ini.ValueExists("FormX_ActionUndo", "Hint")); // Qt's derived tip is no text
    EXPECT_EQ(ini.ReadString("FormX_ActionRedo", "Hint", {}), "Letzten Schritt wiederholen");

    // Reading back: texts found are set, missing keys leave texts alone, the tag keeps a
    // control's own texts.
    ini.WriteString("FormX_LabelBez", "Caption", "\"Name\"");
    ini.WriteString("FormX_ActionUndo", "Caption", "\"&Undo\"");
    ini.WriteString("FormX_LabelLeer", "Caption", "\"Gesperrt\"");
    // kKeepTextsTag in the Tag property makes reading leave this object's texts alone, so
    // "Gesperrt" is not applied.
    empty->setProperty("Tag", kKeepTextsTag);
    ReadCompTexte(&form, ini);
    EXPECT_EQ(named->property("caption").toString(), "Name");
    // The caption stored for LabelInfo is its own escaped text, so reading it back gives the line
    // feed and tab again.
    EXPECT_EQ(multi->property("caption").toString(), "Zeile 1\nZeile\t2");
    EXPECT_EQ(multi->property("hint").toString(), "Translated hint");
    EXPECT_EQ(tipless->text(), "&Undo");
    // The test expects the tooltip to follow the new text, with the ampersand dropped.
    EXPECT_EQ(tipless->toolTip(), "Undo"); // still derived from the text
    EXPECT_EQ(empty->property("caption").toString(), QString());
}

// A radio group's items follow the group: a file holding another number of items is rewritten,
// one with the same number keeps its translations; reading takes the file's items as a whole.
TEST_F(ComponentWalk, RadioGroupItemsAreReplacedAsAWhole) {
    QObject form;
    form.setObjectName("FormCalcHoehenlinien");
    QObject* group = Make("RadioGroupFillDir", &form, "radio");
    group->setProperty("caption", QString("Reihenfolge"));
    group->setProperty("items", QStringList({"vom ersten", "vom letzten"}));

    TIniFile ini;
    const QString section = "FormCalcHoehenlinien_RadioGroupFillDir";
    // The file holds three items while the group has two, so the counts differ.
    for (const char* key : {"Items_000", "Items_001", "Items_002"})
        ini.WriteString(section, key, "\"alt\"");
    ini.WriteString(section, "Caption", "\"Order\"");
    SaveCompTexte(&form, ini);
    // With differing counts the whole section is rewritten: Items_002 is gone, Caption now comes
    // after the items and holds the group's own caption instead of "Order".
    EXPECT_EQ(ini.ReadSection(section), QStringList({"Items_000", "Items_001", "Caption"}));
    EXPECT_EQ(ini.ReadString(section, "Items_001", {}), "vom letzten");
    EXPECT_EQ(ini.ReadString(section, "Caption", {}), "Reihenfolge");

    // The file now holds as many items as the group, so the next save must keep these
    // translations.
    ini.WriteString(section, "Items_000", "\"first to last\"");
    ini.WriteString(section, "Caption", "\"Order\"");
    SaveCompTexte(&form, ini);
    EXPECT_EQ(ini.ReadString(section, "Items_000", {}), "first to last");
    EXPECT_EQ(ini.ReadString(section, "Caption", {}), "Order");

    // The group holds five items before reading; the file's two replace them as a whole.
    group->setProperty("items", QStringList({"a", "b", "c", "d", "e"}));
    ReadCompTexte(&form, ini);
    EXPECT_EQ(group->property("items").toStringList(),
              QStringList({"first to last", "vom letzten"}));
    EXPECT_EQ(group->property("caption").toString(), "Order");
    // A file without the group's section leaves its items as they are.
    ReadCompTexte(&form, TIniFile());
    EXPECT_EQ(group->property("items").toStringList().size(), 2);
}

TEST_F(ComponentWalk, StateOfActionListsItemListsAndEditsRoundTrips) {
    QObject dataModule;
    dataModule.setObjectName("DataModuleMain");
    auto* list = new TActionList(&dataModule);
    list->setObjectName("ActionList1");
    QList<QAction*> actions;
    // Thirteen checkable actions are put in the list; their state is stored under keys of the form
    // Actions_<index>_Checked.
    for (int i = 0; i < 13; ++i) {
        actions << MakeAction(qPrintable(QString("Action%1").arg(i)), "x", &dataModule);
        actions.back()->setCheckable(true);
        list->Add(actions.back());
    }
    actions[12]->setChecked(true);
    QObject* group = Make("RadioGroupFillDir", &dataModule, "radio");
    group->setProperty("items", QStringList({"eins", "\"zwei\""}));
    group->setProperty("index", 1);
    QObject* edit = Make("EditName", &dataModule, "edit");
    edit->setProperty("text", QString("a\nb \"c\""));

    TIniFile ini;
    // Actions_13 names an action the list does not hold; after saving the section is expected to
    // have only the 13 current keys.
    ini.WriteString("DataModuleMain_ActionList1", "Actions_13_Checked", "1"); // stale key
    // This third item goes too, leaving Items_000, Items_001 and ItemIndex.
    ini.WriteString("DataModuleMain_RadioGroupFillDir", "Items_002", "\"alt\"");
    SaveCompToIni(&dataModule, ini);
    EXPECT_EQ(ini.ReadSection("DataModuleMain_ActionList1").size(), 13);
    EXPECT_EQ(ini.ReadRaw("DataModuleMain_ActionList1", "Actions_12_Checked", {}), "1");
    EXPECT_EQ(ini.ReadRaw("DataModuleMain_ActionList1", "Actions_0_Checked", {}), "0");
    EXPECT_EQ(ini.ReadSection("DataModuleMain_RadioGroupFillDir"),
              QStringList({"Items_000", "Items_001", "ItemIndex"}));
    // Quotes inside the text are stored as they are, and only the line feed is written as <LF>.
    EXPECT_EQ(ini.ReadRaw("DataModuleMain_EditName", "Text", {}), "\"a<LF>b \"c\"\"");
    // Actions keep their own check mark in their own sections as well.
    EXPECT_EQ(ini.ReadRaw("DataModuleMain_Action12", "Checked", {}), "1");

    TIniFile reread;
    // The copy goes through the file's text form, so reading works on what a real file would hold.
    reread.LoadFromData(ini.ToData());
    actions[12]->setChecked(false);
    actions[3]->setChecked(true);
    group->setProperty("items", QStringList());
    group->setProperty("index", -1);
    edit->setProperty("text", QString());
    // With its key deleted, action 3 must keep the check it was just given.
    reread.DeleteKey("DataModuleMain_ActionList1", "Actions_3_Checked");
    ReadCompFromIni(list, reread);
    ReadCompFromIni(group, reread);
    ReadCompFromIni(edit, reread);
    EXPECT_TRUE(actions[12]->isChecked());
    EXPECT_TRUE(actions[3]->isChecked()); // a missing key keeps the current state
    // Items that contain quotes survive the round trip unchanged.
    EXPECT_EQ(group->property("items").toStringList(), QStringList({"eins", "\"zwei\""}));
    EXPECT_EQ(group->property("index").toInt(), 1);
    EXPECT_EQ(edit->property("text").toString(), "a\nb \"c\"");

    // Nothing stored: values stay, item lists become empty.
    ReadCompFromIni(&dataModule, TIniFile());
    EXPECT_EQ(edit->property("text").toString(), "a\nb \"c\"");
    EXPECT_TRUE(actions[12]->isChecked());
    EXPECT_TRUE(group->property("items").toStringList().isEmpty());
}
