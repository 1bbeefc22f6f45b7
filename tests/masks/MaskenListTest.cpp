#include "masks/MaskenList.h"
#include "base/IniFile.h"
#include "base/PolygonBlock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

const TArrayOfArrayOfFloatPoint Triangle = {{{1.5f, 2.0f}, {10.0f, -3.25f}, {0.0f, 7.0f}}};

TArrayOfArrayOfFloatPoint Square(float x, float size) {
    return {{{x, x}, {x + size, x}, {x + size, x + size}, {x, x + size}}};
}

// Writes the list to a real file and reads it back through a fresh INI object, so long values
// go through the file's lines.
void RoundTrip(TMaskenList& from, TMaskenList& to) {
    TTestDir dir;
    const QString file = dir.path("state.dmap");
    TIniFile out(file);
    from.WriteToIni(out);
    ASSERT_TRUE(out.UpdateFile()) << out.LastError().toStdString();
    to.ReadFromIni(TIniFile(file));
}

} // namespace

TEST(MaskenData, CreationAssignAndEvents) {
    TMaskenData mask("Masken_Mask");
    EXPECT_EQ(mask.Name(), "Maske");
    EXPECT_TRUE(mask.Polys().empty());
    EXPECT_TRUE(mask.FillEdgeSoothing());
    EXPECT_EQ(mask.Tag(), 0);

    int changes = 0;
    mask.SetOnChange(TNotifyEvent(&mask, 1, [&](TObject*) { ++changes; }));
    mask.SetPolys(Triangle);
    mask.SetPolys(Triangle); // equal sets fire as well
    mask.SetFillEdgeSoothing(true);
    mask.SetFillEdgeSoothing(false);
    EXPECT_EQ(changes, 3);

    mask.SetTag(42);
    mask.SetName("Himmel");
    TMaskenData copy("Other");
    int copyChanges = 0;
    copy.SetOnChange(TNotifyEvent(&copy, 1, [&](TObject*) { ++copyChanges; }));
    copy.Assign(&mask);
    EXPECT_EQ(copy.Polys(), Triangle);
    EXPECT_FALSE(copy.FillEdgeSoothing());
    EXPECT_EQ(copy.Name(), "Himmel");
    EXPECT_EQ(copy.ObjID(), mask.ObjID());
    EXPECT_EQ(copy.StoreID(), "Masken_Mask");
    EXPECT_EQ(copy.Tag(), 0);
    EXPECT_EQ(copyChanges, 0);
}

TEST(MaskenData, PersistedKeys) {
    TMaskenList list;
    TMaskenData* empty = list.NewItem("Leer");
    TMaskenData* tri = list.NewItem("Dreieck");
    tri->SetPolys(Triangle);
    tri->SetFillEdgeSoothing(false);
    TIniFile ini;
    list.WriteToIni(ini);

    EXPECT_EQ(empty->SectionName(0), "Masken_Mask_0");
    EXPECT_EQ(ini.ReadSection("Masken_Mask_0"),
              QStringList({"Name", "EditLocked", "EdgeSoothing"}));
    EXPECT_EQ(ini.ReadInteger("Masken", "ItemIndex", -5), 1);

    EXPECT_EQ(ini.ReadString("Masken_Mask_1", "Name", ""), "Dreieck");
    EXPECT_FALSE(ini.ReadBool("Masken_Mask_1", "EdgeSoothing", true));
    EXPECT_EQ(ini.ReadInteger("Masken_Mask_1", "Count", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Masken_Mask_1", "Data_Points", 0), 3);
    EXPECT_EQ(ini.ReadInteger("Masken_Mask_1", "Data_Size", 0), 32);
    const QString hex = ini.ReadRaw("Masken_Mask_1", "Data_0", "");
    ASSERT_EQ(hex.size(), 64);
    EXPECT_EQ(hex.left(8), "01000000");
    EXPECT_EQ(hex.mid(8, 8), "03000000");

    TMaskenList back;
    back.ReadFromIni(ini);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_TRUE(back.Masks(0)->Polys().empty());
    EXPECT_EQ(back.Masks(1)->Polys(), Triangle);
    EXPECT_FALSE(back.Masks(1)->FillEdgeSoothing());
    EXPECT_EQ(back.ItemIndex(), 1);
}

TEST(MaskenData, RoundTripThroughAFile) {
    TMaskenList list;
    // Eleven masks, so [Masken_Mask_1] and [Masken_Mask_10] are both there; names that INI
    // syntax could trip over.
    for (int i = 0; i < 11; ++i)
        list.NewItem(QString("M%1").arg(i))->SetPolys(Square(float(i), float(i + 1)));
    list.Masks(1)->SetName("Himmel [links] = oben");
    list.Masks(10)->SetName("=[Masken_Mask_1]");
    // A block of exactly one full piece: "Data_0" full, then an empty "Data_1".
    TArrayOfFloatPoint big(std::size_t((327680 - 8) / 8));
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = {float(i), -float(i) * 0.25f};
    list.Masks(5)->SetPolys({big});

    TMaskenList back;
    RoundTrip(list, back);
    ASSERT_EQ(back.Count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(back.Masks(i)->Name(), list.Masks(i)->Name()) << i;
        EXPECT_EQ(back.Masks(i)->Polys(), list.Masks(i)->Polys()) << i;
    }
    TIniFile ini;
    list.WriteToIni(ini);
    EXPECT_EQ(ini.ReadRaw("Masken_Mask_5", "Data_0", "").size(), 655360);
    EXPECT_TRUE(ini.ValueExists("Masken_Mask_5", "Data_1"));
    EXPECT_EQ(ini.ReadRaw("Masken_Mask_5", "Data_1", "x"), "");
}

TEST(MaskenData, ReadingDefaultsAndDamagedBlocks) {
    // Hex texts that end early, hold a stray character or announce more than they hold. The
    // whole first polygon is kept where the text holds it; nothing is read past the end.
    const QByteArray block = PolygonsToBlock(Triangle);
    const QString tri = BytesToHex(block.constData(), block.size());
    const struct {
        QString Data0;
        std::size_t Polygons;
    } cases[] = {
        {tri, 1},
        {tri + "A", 1},                         // odd length: the last half byte is dropped
        {tri.left(63), 0},                      // the last byte is missing
        {tri.left(40), 0},                      // the triangle is cut short
        {tri.left(20) + "ZZ" + tri.mid(22), 0}, // not hexadecimal
        {"FFFFFFFF", 0},                        // negative polygon count
        {"01000000FFFFFFFF", 0},                // negative point count
        {"01000000FFFFFF7F", 0},                // a huge point count
        {"7FFFFFFF03000000", 0},                // more polygons than the block holds
        {"", 0},
    };
    for (const auto& c : cases) {
        TIniFile ini;
        ini.WriteString("Masken_Mask_0", "Data_0", c.Data0);
        ini.WriteString("Masken_Mask_0", "Data_2", tri); // after a gap: not read
        TMaskenList list;
        list.ReadFromIni(ini);
        ASSERT_EQ(list.Count(), 1);
        const TMaskenData* mask = list.Masks(0);
        EXPECT_EQ(mask->Name(), "Maske 1");
        EXPECT_TRUE(mask->FillEdgeSoothing());
        EXPECT_EQ(mask->Polys().size(), c.Polygons) << c.Data0.toStdString();
        if (c.Polygons == 1) {
            EXPECT_EQ(mask->Polys(), Triangle);
        }
    }
}

TEST(MaskenList, ItemKeepsTheInvariant) {
    TMaskenList list;
    int itemChanges = 0;
    list.SetOnItemChange(TNotifyEvent(&list, 1, [&](TObject*) { ++itemChanges; }));
    TMaskenData* first = list.Item();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(first->Name(), "Maske");
    EXPECT_EQ(first->StoreID(), "Masken_Mask");
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(itemChanges, 1);

    list.New();
    list.New();
    EXPECT_EQ(list.ItemIndex(), 0); // New does not select
    list.SetItemIndex(7);
    EXPECT_EQ(list.Item(), list.Masks(2));
    EXPECT_EQ(list.ItemIndex(), 2);
    list.SetItemIndex(-3);
    EXPECT_EQ(list.Item(), list.Masks(0));

    TMaskenData* named = list.NewItem("Himmel (1)");
    EXPECT_EQ(named->Name(), "Himmel (1)");
    EXPECT_EQ(list.ItemIndex(), 3);
}

TEST(MaskenList, FindNrImName) {
    TMaskenList list;
    for (const char* name : {"Ebene 15", "5 m", "Maske 5", "Höhe 12 m", "112", "-3", "2.5 m"})
        list.NewItem(name);
    const struct {
        double Nr;
        const char* Found; // nullptr: none
    } cases[] = {
        {5, "5 m"},   {7, nullptr}, {12, "Höhe 12 m"}, {11, nullptr},
        {112, "112"}, {-3, "-3"},   {2.5, "2.5 m"},    {15, "Ebene 15"},
    };
    for (const auto& c : cases) {
        const TMaskenData* m = list.FindNrImName(c.Nr);
        EXPECT_EQ(m ? m->Name() : QString("(none)"),
                  QString::fromUtf8(c.Found ? c.Found : "(none)"))
            << c.Nr;
    }
    EXPECT_EQ(TMaskenList::NumberText(12.0), "12");
    EXPECT_EQ(TMaskenList::NumberText(-5.0), "-5");
    EXPECT_EQ(TMaskenList::NumberText(0.1), "0.1");
}
