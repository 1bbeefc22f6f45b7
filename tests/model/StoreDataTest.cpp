/*
 * Tests the base stored object and the notification lists it uses. TStoreData holds a store ID
 * used as the section prefix, a per-object GUID, a name and an edit lock. Outside a bracket its
 * change flag fires OnChanged directly; inside BeginUpdate/EndUpdate it fires OnUpdateChanged once
 * at the end of the outermost bracket. TRecorder collects what the handlers receive, so the tests
 * can check counts, order and passed values.
 */
#include "model/StoreData.h"
#include "base/IniFile.h"
#include "model/NotifyTiefeMPEventList.h"
#include "support/TempDir.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the notifications it receives; its handlers are bound as member events.
struct TRecorder {
    int Changed = 0;
    int UpdateChanged = 0;
    std::vector<int> Order;
    std::vector<int> Depths;
    void OnChanged(TObject*) { ++Changed; }
    void OnUpdateChanged(TObject*) { ++UpdateChanged; }
    void First(TObject*) { Order.push_back(1); }
    void Second(TObject*) { Order.push_back(2); }
    // Packs point and depth into one number, point index times 1000 plus depth: tmp_MP3 has index
    // 2, so depth 77 gives 2077.
    void Depth(TObject*, TMessPunkt mp, int tiefe) { Depths.push_back(int(mp) * 1000 + tiefe); }
};

} // namespace

// ObjID is a braced upper-case GUID. An empty name makes the store ID TStoreData followed by a
// GUID that starts at character 10. Section names append an underscore and the index.
TEST(StoreData, IdentitiesAreBracedGuids) {
    const QRegularExpression guid(
        "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    TStoreData named("Tools");
    EXPECT_EQ(named.StoreID(), "Tools");
    EXPECT_TRUE(guid.match(named.ObjID()).hasMatch()) << named.ObjID().toStdString();

    TStoreData unnamed("");
    ASSERT_TRUE(unnamed.StoreID().startsWith("TStoreData"));
    EXPECT_TRUE(guid.match(unnamed.StoreID().mid(10)).hasMatch());
    EXPECT_NE(TStoreData("x").ObjID(), named.ObjID());
    EXPECT_EQ(named.SectionName(3), "Tools_3");
}

// Outside a bracket, OnChanged fires on each flip of the flag. Inside nested brackets nothing
// fires until the outer EndUpdate, which fires OnUpdateChanged once.
TEST(StoreData, ChangedFiresOutsideBracketsOnly) {
    TStoreData d("S");
    TRecorder r;
    d.SetOnChanged(TNotifyEvent(&r, &TRecorder::OnChanged));
    d.SetOnUpdateChanged(TNotifyEvent(&r, &TRecorder::OnUpdateChanged));

    d.SetChanged(true);
    d.SetChanged(true); // no flip, no event
    EXPECT_EQ(r.Changed, 1);
    d.SetChanged(false);
    EXPECT_EQ(r.Changed, 2);

    d.BeginUpdate();
    d.BeginUpdate();
    d.SetChanged(true);
    d.EndUpdate();
    EXPECT_EQ(r.UpdateChanged, 0) << "inner bracket end fires nothing";
    d.EndUpdate();
    EXPECT_EQ(r.Changed, 2) << "no OnChanged inside a bracket";
    EXPECT_EQ(r.UpdateChanged, 1);
    EXPECT_TRUE(d.Changed());

    // A bracket in which nothing was marked changed fires nothing, even when Changed is set.
    d.BeginUpdate();
    d.SetChanged(false);
    d.EndUpdate();
    EXPECT_EQ(r.UpdateChanged, 1);
}

// SetName marks the object changed only when the name differs, comparing case-sensitively.
// SetEditLocked likewise notifies the lock list and marks the object changed only on a real
// change.
TEST(StoreData, NameAndEditLockSetters) {
    TStoreData d("S");
    TRecorder r;
    d.OnEditLockedList().Add(TNotifyEvent(&r, &TRecorder::First));
    d.SetName("A");
    EXPECT_TRUE(d.Changed());
    d.SetChanged(false);
    d.SetName("A");
    EXPECT_FALSE(d.Changed());
    d.SetName("a"); // case matters
    EXPECT_TRUE(d.Changed());

    d.SetChanged(false);
    d.SetEditLocked(false);
    EXPECT_TRUE(r.Order.empty());
    d.SetEditLocked(true);
    EXPECT_TRUE(d.Changed());
    EXPECT_EQ(r.Order, std::vector<int>{1});
}

// Assign copies store ID, name, lock and ObjID without firing events; Assign(nullptr) leaves the
// copied values as they are.
TEST(StoreData, AssignCopiesBaseFieldsWithoutEvents) {
    TStoreData src("Src");
    src.SetName("Quelle");
    src.SetEditLocked(true);
    TStoreData dst("Dst");
    TRecorder r;
    dst.SetOnChanged(TNotifyEvent(&r, &TRecorder::OnChanged));
    dst.Assign(&src);
    dst.Assign(nullptr);
    EXPECT_EQ(dst.StoreID(), "Src");
    EXPECT_EQ(dst.Name(), "Quelle");
    EXPECT_TRUE(dst.EditLocked());
    EXPECT_EQ(dst.ObjID(), src.ObjID());
    EXPECT_EQ(r.Changed, 0);
}

// The name is written in quotes so its leading and trailing blanks survive. Reading a section that
// does not exist, here index 7, keeps the current name and lock.
TEST(StoreData, IniRoundTripKeepsBlanksAndMissingKeysKeepValues) {
    TTestDir dir;
    const QString file = dir.path("store.ini");
    {
        TStoreData d("Obj");
        d.SetName("  Name mit Rand ");
        d.SetEditLocked(true);
        TIniFile ini(file);
        d.WriteToIni(ini, 2);
        ASSERT_TRUE(ini.UpdateFile());
    }
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadRaw("Obj_2", "Name", ""), "\"  Name mit Rand \"");
    TStoreData back("Obj");
    back.ReadFromIni(ini, 2);
    EXPECT_EQ(back.Name(), "  Name mit Rand ");
    EXPECT_TRUE(back.EditLocked());

    TStoreData missing("Obj");
    missing.SetName("bleibt");
    missing.SetEditLocked(true);
    missing.ReadFromIni(ini, 7);
    EXPECT_EQ(missing.Name(), "bleibt");
    EXPECT_TRUE(missing.EditLocked());
}

// Each line break in the name becomes a space on the round trip, so the bracketed text stays
// inside the Name value and no section Evil appears.
TEST(StoreData, NameWithLineBreakCannotInjectSections) {
    TStoreData d("Obj");
    d.SetName("a\n[Evil]\nx=1");
    TIniFile ini;
    d.WriteToIni(ini, 0);
    TIniFile back;
    back.LoadFromData(ini.ToData());
    EXPECT_FALSE(back.SectionExists("Evil"));
    TStoreData r("Obj");
    r.ReadFromIni(back, 0);
    EXPECT_EQ(r.Name(), "a [Evil] x=1");
}

// Add ignores an event already in the list, so second, added twice, counts once and keeps its
// first place. Notify calls events in insertion order, and removing an absent event does nothing.
TEST(NotifyEventList, AddsOnceRemovesFirstNotifiesInOrder) {
    TRecorder r;
    TNotifyEventList list;
    const TNotifyEvent first(&r, &TRecorder::First);
    const TNotifyEvent second(&r, &TRecorder::Second);
    list.Add(second);
    list.Add(first);
    list.Add(second);
    EXPECT_EQ(list.Count(), 2);
    list.Notify(nullptr);
    EXPECT_EQ(r.Order, (std::vector<int>{2, 1}));

    list.Remove(second);
    list.Remove(second); // absent: nothing happens
    r.Order.clear();
    list.Notify(nullptr);
    EXPECT_EQ(r.Order, std::vector<int>{1});
}

TEST(NotifyEventList, ListenerMayRemoveItselfOrAddDuringNotify) {
    TNotifyEventList list;
    std::vector<int> calls;
    TNotifyEvent late(&list, 2, [&](TObject*) { calls.push_back(2); });
    // self is declared before it is assigned so that its handler can remove itself by reference.
    TNotifyEvent self;
    self = TNotifyEvent(&list, 1, [&](TObject*) {
        calls.push_back(1);
        list.Remove(self);
        list.Add(late);
    });
    list.Add(self);
    list.Add(TNotifyEvent(&list, 3, [&](TObject*) { calls.push_back(3); }));
    list.Notify(nullptr);
    // Removal shifts entry 3 into the slot already passed; the added listener is called in the
    // same pass because the count is read again.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // After the first pass the list holds 3 then 2, so the second pass calls them in that order.
    calls.clear();
    list.Notify(nullptr);
    EXPECT_EQ(calls, (std::vector<int>{3, 2}));
}

// The same event added twice is kept once, so a single record arrives: 2077 for point index 2 and
// depth 77.
TEST(NotifyTiefeMPEventList, PassesPointAndDepth) {
    TRecorder r;
    TNotifyTiefeMPEventList list;
    list.Add(TNotifyTiefeMPChanged(&r, &TRecorder::Depth));
    list.Add(TNotifyTiefeMPChanged(&r, &TRecorder::Depth));
    list.Notify(nullptr, tmp_MP3, 77);
    EXPECT_EQ(r.Depths, std::vector<int>{2077});
}
