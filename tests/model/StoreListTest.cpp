#include "model/StoreList.h"
#include "base/IniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A list of plain stored objects, the smallest concrete list.
class TPlainList : public TStoreList {
public:
    explicit TPlainList(const QString& id) : TStoreList(id) {}
    TStoreData* NewStData() override {
        auto* item = new TStoreData(StoreID() + "_Item");
        Add(item);
        return item;
    }
    void AddNamed(const QString& name) { NewStData()->SetName(name); }
};

std::unique_ptr<TPlainList> Named(std::initializer_list<const char*> names) {
    auto list = std::make_unique<TPlainList>("L");
    for (const char* n : names)
        list->AddNamed(QString::fromUtf8(n));
    return list;
}

} // namespace

TEST(StoreList, NewNameCountsUp) {
    const struct {
        std::initializer_list<const char*> Items;
        const char* Input;
        const char* Expect;
    } cases[] = {
        {{"Pinsel", "Pinsel (1)"}, "Pinsel", "Pinsel (2)"},
        {{"Ebene (2)"}, "Ebene (2)", "Ebene (3)"},
        {{"Ebene (2)", "Ebene (3)"}, "Ebene (2)", "Ebene (4)"},
        {{"A (x)"}, "A (x)", "A (x) (1)"},
        {{"B) (C"}, "B) (C", "B) (C (1)"},
        {{"Pinsel"}, "Anders", "Anders"},
        {{"Pinsel"}, "", ""},
        {{""}, "", " (1)"},
        {{"Z (2147483647)"}, "Z (2147483647)", "Z (2147483648)"},
        {{"5)"}, "5)", "6)"}, // no "(": the number runs from the start
        {{"x)"}, "x)", "x) (1)"},
        {{")"}, ")", ") (1)"},
        {{"(4"}, "(4", "(4 (1)"},
    };
    for (const auto& c : cases) {
        TPlainList list("L");
        for (const char* n : c.Items)
            list.AddNamed(QString::fromUtf8(n));
        EXPECT_EQ(list.NewName(QString::fromUtf8(c.Input)).toStdString(), c.Expect) << c.Input;
    }
}

TEST(StoreList, FindBestMatch) {
    const struct {
        std::initializer_list<const char*> Items;
        const char* Search;
        int Expect; // index or -1
    } cases[] = {
        {{"Wiese", "Baum", "Haus"}, "bau", 1},        // substring, ignoring case
        {{"Hausdach", "Haus", "Haustür"}, "haus", 1}, // shortest containing name
        {{"Baum A", "Baum B"}, "Baum", 0},            // equal length: earlier item
        {{"Wiese", "Himmel"}, "Himmwl", 1},           // one typo in six letters: 83.3
        {{"Bergsee", "Wald"}, "Bergsex", 0},          // one typo in seven: 85.7
        {{"Bergsee"}, "Bxrgsxx", -1},                 // three of seven: 57.1
        {{"Wald", "Feld"}, "", -1},                   // empty search, no empty name
        {{"Wald", ""}, "", 1},                        // two empty texts are equal
        {{}, "x", -1},
    };
    for (const auto& c : cases) {
        TPlainList list("L");
        for (const char* n : c.Items)
            list.AddNamed(QString::fromUtf8(n));
        TStoreData* found = list.FindBestMatch(QString::fromUtf8(c.Search));
        EXPECT_EQ(found ? list.IndexOf(found) : -1, c.Expect) << c.Search;
    }
    EXPECT_NEAR(TStoreList::Similarity("Bergsee", "BERGSEX"), 600.0 / 7.0, 1e-9);
}

TEST(StoreList, IndexAccessOutsideRangeThrows) {
    auto listOwner = Named({"a"});
    TPlainList& list = *listOwner;
    for (int bad : {-1, 1, 1 << 30, -2147483647 - 1}) {
        EXPECT_THROW(list.Items(bad), std::out_of_range) << bad;
        EXPECT_THROW(list.Delete(bad), std::out_of_range) << bad;
    }
    EXPECT_EQ(list.Count(), 1);

    // Putting an item back in its own place keeps it alive; a new one replaces it.
    TStoreData* item = list.Items(0);
    list.Put(0, item);
    EXPECT_EQ(list.Items(0)->Name(), "a");
    list.Put(0, new TStoreData("L_Item"));
    EXPECT_EQ(list.Items(0)->Name(), "");
}

// The item index read is brought into the list's range (-1 .. Count - 1): nobody may be left
// holding a position the list does not have.
TEST(StoreList, ReadStopsAtFirstMissingSectionAndBringsItemIndexIntoRange) {
    TIniFile ini;
    ini.LoadFromData("[L]\nItemIndex=5\n[L_Item_0]\nName=\"null\"\n[L_Item_1]\nName=\"eins\"\n"
                     "[L_Item_3]\nName=\"drei\"\n");
    auto listOwner = Named({"alt", "alt", "alt", "alt", "alt", "alt"});
    TPlainList& list = *listOwner;
    int itemChanges = 0;
    list.SetOnItemChange(TNotifyEvent(&list, 0, [&](TObject*) { ++itemChanges; }));
    list.ReadFromIni(ini);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->Name(), "null");
    EXPECT_EQ(list.Items(1)->Name(), "eins");
    EXPECT_EQ(list.ItemIndex(), 1) << "5 is past the two items read";
    EXPECT_EQ(itemChanges, 1);

    // Huge, negative and unreadable item indexes of an empty list all come to -1.
    for (const char* v : {"2147483647", "-2147483648", "99999999999", "abc"}) {
        TIniFile bad;
        bad.LoadFromData(QByteArray("[L]\nItemIndex=") + v + "\n");
        list.ReadFromIni(bad);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.ItemIndex(), -1) << v;
    }
}

TEST(StoreList, WriteErasesStaleSectionsAndRoundTrips) {
    TTestDir dir;
    const QString file = dir.path("list.ini");
    {
        auto longerOwner = Named({"a", "b", "c", "d"});
        TPlainList& longer = *longerOwner;
        TIniFile ini(file);
        longer.WriteToIni(ini);
        auto shorterOwner = Named({"x", "y"});
        TPlainList& shorter = *shorterOwner;
        shorter.SetItemIndex(1);
        shorter.WriteToIni(ini);
        ASSERT_TRUE(ini.UpdateFile());
    }
    TIniFile ini(file);
    EXPECT_FALSE(ini.SectionExists("L_Item_2"));
    EXPECT_FALSE(ini.SectionExists("L_Item_3"));
    TPlainList back("L");
    back.ReadFromIni(ini);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Items(1)->Name(), "y");
    EXPECT_EQ(back.ItemIndex(), 1);

    // An empty list writes its ItemIndex and erases nothing.
    TPlainList empty("L");
    empty.WriteToIni(ini);
    EXPECT_TRUE(ini.SectionExists("L_Item_0"));
    EXPECT_EQ(ini.ReadInteger("L", "ItemIndex", 0), -1);
}

TEST(StoreList, RestoreObjIDsUndoesOneAddOrRemove) {
    auto listOwner = Named({"a", "b", "c"});
    TPlainList& list = *listOwner;
    QStringList saved;
    list.SaveObjIDs(saved);
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[1], list.Items(1)->ObjID());

    // One item added: the newest unknown one goes, older ones stay.
    list.AddNamed("neu");
    list.RestoreObjIDs(saved);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(2)->Name(), "c");

    // One item removed: an item with the lost ID is recreated (constructor defaults).
    const QString lost = list.Items(1)->ObjID();
    list.Delete(1);
    list.RestoreObjIDs(saved);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(2)->ObjID(), lost);
    EXPECT_EQ(list.Items(2)->Name(), "");

    // Equal counts: nothing changes even when the IDs differ.
    list.Items(0)->SetObjID("anders");
    list.RestoreObjIDs(saved);
    EXPECT_EQ(list.Items(0)->ObjID(), "anders");
    EXPECT_EQ(list.IndexOfObjID("anders"), 0);
    EXPECT_EQ(list.IndexOfObjID("fehlt"), -1);
}

TEST(StoreList, AssignCopiesIdentityAndIndexOnly) {
    auto srcOwner = Named({"a"});
    TPlainList& src = *srcOwner;
    src.SetItemIndex(4);
    TPlainList dst("D");
    int changes = 0;
    dst.SetOnItemChange(TNotifyEvent(&dst, 0, [&](TObject*) { ++changes; }));
    dst.Assign(&src);
    EXPECT_EQ(dst.StoreID(), "L");
    EXPECT_EQ(dst.ItemIndex(), 4);
    EXPECT_EQ(dst.Count(), 0);
    EXPECT_EQ(changes, 0);
}
