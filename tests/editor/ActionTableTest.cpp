/*
 * Tests TActionTable, which creates the controller's actions as children of an owner object and
 * keeps them in two ordered lists addressed by position or looked up by name. The fixture builds a
 * fresh table per test, so nothing done to one test's actions reaches another. The tests pin the
 * list lengths and the positions that persisted check states depend on, the captions, shortcuts
 * and tags, and the rule that only an action with a handler can be enabled. They also cover how
 * handler exceptions are reported and how check states round-trip through an ini file.
 */
#include "editor/ActionTable.h"
#include "base/IniFile.h"

#include <QAction>
#include <QKeySequence>
#include <QObject>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace {

// The controller is the owner of the actions; its name starts the control-state sections.
struct TActionTableTest : ::testing::Test {
    // The body runs after Table is built, so the name only matters to later reads, such as the
    // section names DataModuleMain_ActionList1 and DataModuleMain_ActionList2 that WriteToIni
    // uses.
    TActionTableTest() { Owner.setObjectName(QStringLiteral("DataModuleMain")); }
    QObject Owner;
    // Declared after Owner, so Owner already exists when Table takes its address, and it is
    // destroyed only after Table.
    TActionTable Table{&Owner};
};

} // namespace

TEST_F(TActionTableTest, ListsHoldEveryActionOnceInPersistedOrder) {
    ASSERT_EQ(Table.Count(al_ActionList1), 69);
    ASSERT_EQ(Table.Count(al_ActionList2), 50);
    // Positions that the check states of older files are keyed by.
    const struct {
        TActionListNr List;
        int Position;
        const char* Name;
    } anchors[] = {
        {al_ActionList1, 0, "ActionVerzOpen"},
        {al_ActionList1, 5, "ActionAutoSave"},
        {al_ActionList1, 23, "ActionDebug"},
        {al_ActionList1, 36, "ActionMaskeOverlay"},
        {al_ActionList1, 60, "ActionFileOpenDMap"},
        {al_ActionList1, 68, "ActionAutoToolSelect"},
        {al_ActionList2, 0, "Action_MP1_View"},
        {al_ActionList2, 15, "Action_MP8_Lock"},
        {al_ActionList2, 18, "ActionEbeneTopo_View"},
        {al_ActionList2, 22, "ActionEbeneAdjust_0_Add"},
        {al_ActionList2, 29, "ActionEbeneAdjust_3_Edit"},
        {al_ActionList2, 37, "ActionEbeneAdjust_3_Del"},
        {al_ActionList2, 39, "ActionEbeneAdjust_Cancel"},
        {al_ActionList2, 49, "ActionToolPipette_Swiv_C"},
    };
    for (const auto& a : anchors)
        EXPECT_EQ(Table.At(a.List, a.Position)->objectName().toStdString(), a.Name) << a.Position;
    // One set spans both lists, so insert().second turns false for a name repeated within a list
    // or shared by the two.
    std::set<QString> names;
    for (TActionListNr l : {al_ActionList1, al_ActionList2})
        for (int i = 0; i < Table.Count(l); ++i) {
            QAction* a = Table.At(l, i);
            EXPECT_TRUE(names.insert(a->objectName()).second) << a->objectName().toStdString();
            EXPECT_FALSE(a->text().isEmpty()) << a->objectName().toStdString();
            // All actions are children of Owner, so their lifetime ends with it.
            EXPECT_EQ(a->parent(), &Owner);
        }
    // Past the last position At gives nullptr, while an unknown name makes Get throw.
    EXPECT_EQ(Table.At(al_ActionList1, 69), nullptr);
    EXPECT_THROW(Table.Get(QStringLiteral("ActionNoSuch")), std::out_of_range);
}

TEST_F(TActionTableTest, CaptionsShortcutsChecksAndTags) {
    const struct {
        const char* Name;
        const char* Caption;
        QKeySequence Key;
        bool Checkable;
        bool Checked;
        int Tag;
    } cases[] = {
        {"ActionNextBild", "Nächstes Bild + Tiefenmap öffnen", QKeySequence(Qt::Key_PageDown),
         false, false, 0},
        {"ActionPrevBild", "Vorheriges Bild + Tiefenmap öffnen", QKeySequence(Qt::Key_PageUp),
         false, false, 0},
        {"ActionUndo", "Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z), false, false, 0},
        {"ActionRedo", "Wiederherstellen", QKeySequence(Qt::CTRL | Qt::Key_R), false, false, 0},
        {"ActionSizeFit", "An Fenstergröße anpassen", QKeySequence(Qt::CTRL | Qt::Key_F), true,
         true, 0},
        {"ActionSizeOrg", "Originalgröße (100%)", QKeySequence(Qt::CTRL | Qt::Key_O), true, false,
         0},
        {"ActionMaskeNew", "Neue Maske", QKeySequence(Qt::CTRL | Qt::Key_F5), false, false, 0},
        {"ActionPreviewRefresh", "Vorschau aktualisieren", QKeySequence(Qt::Key_F11), false, false,
         0},
        {"ActionEbeneAnag_View", "Anaglyphe anzeigen", QKeySequence(Qt::Key_F3), false, false, 0},
        {"ActionAutoSave", "Tiefenmap automatisch speichern", QKeySequence(), true, false, 0},
        {"ActionShowOverflow", "Über-/Unterlauf anzeigen", QKeySequence(), true, true, 0},
        {"ActionPinselFormEckig", "Eckige Form", QKeySequence(), true, false, 1},
        {"Action_MP5_Lock", "MP 5 bearbeiten / sperren", QKeySequence(), true, false, 4},
        {"ActionEbeneAdjust_2_Dup", "Ebene duplizieren (Subtrahend)", QKeySequence(), false, false,
         0},
        {"ActionFileSaveAs", "Kopie der Tiefenmap speichern unter...",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), false, false, 0},
    };
    for (const auto& c : cases) {
        const QAction* a = Table.Get(QString::fromLatin1(c.Name));
        EXPECT_EQ(a->text(), QString::fromUtf8(c.Caption)) << c.Name;
        EXPECT_EQ(a->shortcut(), c.Key) << c.Name;
        EXPECT_EQ(a->isCheckable(), c.Checkable) << c.Name;
        EXPECT_EQ(a->isChecked(), c.Checked) << c.Name;
        // Tag is read back through the static accessor; for example Action_MP5_Lock carries 4 and
        // ActionPinselFormEckig carries 1.
        EXPECT_EQ(TActionTable::Tag(a), c.Tag) << c.Name;
    }
    // Get throws for unknown names, so these hidden actions must still exist; they are only not
    // visible.
    for (const char* hidden : {"ActionDebug", "ActionWriteLaguage", "ActionReadLanguage"})
        EXPECT_FALSE(Table.Get(QString::fromLatin1(hidden))->isVisible()) << hidden;
}

// The short-cuts of other editors come after an action's own, and no key sequence starts two
// actions.
TEST_F(TActionTableTest, CommonShortcutsBesideTheOwnOnesWithoutClashes) {
    const struct {
        const char* Name;
        QList<QKeySequence> Keys;
    } cases[] = {
        {"ActionFileSave", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"ActionFileSaveAs", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {"ActionUndo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"ActionRedo",
         {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
          QKeySequence(Qt::CTRL | Qt::Key_Y)}},
        {"ActionClose", {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
    };
    // shortcuts() is compared as an ordered list, so for ActionRedo Ctrl+R must stay first, which
    // is the single key the previous test checks.
    for (const auto& c : cases)
        EXPECT_EQ(Table.Get(QString::fromLatin1(c.Name))->shortcuts(), c.Keys) << c.Name;
    // emplace never overwrites, so on a clash it->second still names the first action holding the
    // key, and the message names both actions.
    std::map<QString, QString> owner;
    for (TActionListNr l : {al_ActionList1, al_ActionList2})
        for (int i = 0; i < Table.Count(l); ++i)
            for (const QKeySequence& key : Table.At(l, i)->shortcuts()) {
                const auto [it, added] =
                    owner.emplace(key.toString(), Table.At(l, i)->objectName());
                EXPECT_TRUE(added)
                    << key.toString().toStdString() << ": " << it->second.toStdString() << " and "
                    << Table.At(l, i)->objectName().toStdString();
            }
}

TEST_F(TActionTableTest, OnlyActionsWithAHandlerCanBeEnabled) {
    QAction* save = Table.Get(QStringLiteral("ActionFileSave"));
    QAction* fill = Table.Get(QStringLiteral("ActionFill"));
    EXPECT_FALSE(save->isEnabled());
    // Without a handler the request to enable is ignored.
    Table.SetEnabled(fill, true);
    EXPECT_FALSE(fill->isEnabled()) << "no handler: stays disabled";

    int runs = 0;
    // Attaching a handler enables the action by itself.
    Table.SetHandler(save, [&] { ++runs; });
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_EQ(runs, 1);
    // QAction::trigger does nothing on a disabled action, so the count stays at 1.
    Table.SetEnabled(save, false);
    save->trigger();
    EXPECT_EQ(runs, 1) << "a disabled action does not run";

    // A failing command ends at the command boundary and is reported.
    QString reported;
    Table.SetErrorHandler([&](const QString& m) { reported = m; });
    // Setting this handler also enables fill, which is why the trigger below runs at all.
    Table.SetHandler(fill, [] { throw std::runtime_error("fill failed"); });
    fill->trigger();
    // The reported text is the exception's what() message.
    EXPECT_EQ(reported, QStringLiteral("fill failed"));
}

TEST_F(TActionTableTest, CheckStatesArePersistedByPosition) {
    TIniFile ini;
    Table.Get(QStringLiteral("ActionAutoSave"))->setChecked(true);
    Table.Get(QStringLiteral("ActionShowOverflow"))->setChecked(false);
    Table.Get(QStringLiteral("Action_MP3_View"))->setChecked(true);
    // Position 99 is past the 69 actions of list 1; the section size checked below shows that this
    // stale key is gone after writing.
    ini.WriteString(QStringLiteral("DataModuleMain_ActionList1"),
                    QStringLiteral("Actions_99_Checked"), QStringLiteral("1"));
    Table.WriteToIni(ini);
    const QString s1 = QStringLiteral("DataModuleMain_ActionList1");
    const QString s2 = QStringLiteral("DataModuleMain_ActionList2");
    // Checked actions are written as "1" and unchecked ones as "0"; ActionAutoSave is written
    // under its position 5.
    EXPECT_EQ(ini.ReadString(s1, QStringLiteral("Actions_5_Checked"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(s1, QStringLiteral("Actions_17_Checked"), {}), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(s2, QStringLiteral("Actions_4_Checked"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadSection(s1).size(), 69) << "the section is rewritten as a whole";

    QObject other;
    other.setObjectName(QStringLiteral("DataModuleMain"));
    TActionTable read(&other);
    read.Get(QStringLiteral("ActionPreviewAutoZoom"))->setChecked(false);
    // The copy keeps ini intact, and removing one key shows that ReadFromIni leaves the action at
    // that position as it was.
    TIniFile partial = ini;
    partial.DeleteKey(s1, QStringLiteral("Actions_52_Checked")); // ActionPreviewAutoZoom
    read.ReadFromIni(partial);
    EXPECT_TRUE(read.Get(QStringLiteral("ActionAutoSave"))->isChecked());
    EXPECT_FALSE(read.Get(QStringLiteral("ActionShowOverflow"))->isChecked());
    EXPECT_TRUE(read.Get(QStringLiteral("Action_MP3_View"))->isChecked());
    EXPECT_FALSE(read.Get(QStringLiteral("ActionPreviewAutoZoom"))->isChecked())
        << "a missing key keeps the current state";
}

// A window listening to an action keeps listening when the command is attached or replaced.
TEST_F(TActionTableTest, ReplacingTheHandlerKeepsOtherReceivers) {
    QAction* save = Table.Get(QStringLiteral("ActionFileSave"));
    int window = 0, first = 0, second = 0;
    QObject receiver;
    // This connection belongs to the receiver, not to the table, so replacing the handler must not
    // drop it.
    QObject::connect(save, &QAction::triggered, &receiver, [&] { ++window; });
    Table.SetHandler(save, [&] { ++first; });
    Table.SetHandler(save, [&] { ++second; });
    save->trigger();
    EXPECT_EQ(window, 1);
    EXPECT_EQ(first, 0) << "the replaced command no longer runs";
    EXPECT_EQ(second, 1);
}
