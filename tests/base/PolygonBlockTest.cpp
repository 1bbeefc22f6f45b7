/*
 * Tests how a list of float polygons is stored in an ini section. WritePolygonList packs the
 * polygons into a binary block and splits the block's hex text over numbered keys stem_0, stem_1
 * and so on, PolygonPieceBytes each. It also writes Count, stem_Points and stem_Size entries.
 * ReadPolygonList joins the pieces and decodes them, and the decoder must cope with damaged hex
 * and hostile counts, keeping only the polygons that are whole.
 */
#include "base/PolygonBlock.h"
#include "base/IniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const TArrayOfArrayOfFloatPoint Triangle = {{{1.5f, 2.0f}, {10.0f, -3.25f}, {0.0f, 7.0f}}};

// Encodes one int32 in host byte order; it is used to build hand-made blocks for the decoder.
QByteArray Int32(std::int32_t v) {
    QByteArray b(4, 0);
    std::memcpy(b.data(), &v, 4); // the build hosts are little-endian
    return b;
}

// A set whose block is exactly n * PolygonPieceBytes long: 4 + 4 + 8k bytes for one polygon.
TArrayOfArrayOfFloatPoint OfBlockSize(int bytes) {
    // Solving 8 + 8k = bytes gives k = (bytes - 8) / 8, so 40 bytes gives 4 points. The block
    // matches bytes exactly only when bytes is 8 more than a multiple of 8.
    TArrayOfFloatPoint poly(std::size_t((bytes - 8) / 8));
    for (std::size_t i = 0; i < poly.size(); ++i)
        poly[i] = {float(i), float(i) * 0.5f};
    return {poly};
}

} // namespace

TEST(PolygonBlock, TriangleLayoutAndKeys) {
    TIniFile ini;
    WritePolygonList(ini, "Sec", "Data", Triangle);
    EXPECT_EQ(ini.ReadInteger("Sec", "Count", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Sec", "Data_Points", 0), 3);
    // The size is 4 + 4 + 3 x 8 = 32 bytes. That is 64 hex characters, which fit in the single
    // piece Data_0.
    EXPECT_EQ(ini.ReadInteger("Sec", "Data_Size", 0), 32);
    const QString hex = ini.ReadRaw("Sec", "Data_0", "");
    ASSERT_EQ(hex.size(), 64);
    // The first 16 characters hold polygon count 1 and point count 3 as little-endian int32
    // values.
    EXPECT_EQ(hex.left(16), "0100000003000000");
    EXPECT_EQ(hex.mid(16, 8), "0000C03F"); // 1.5f, little-endian, upper case
    EXPECT_FALSE(ini.ValueExists("Sec", "Data_1"));
    EXPECT_EQ(ReadPolygonList(ini, "Sec", "Data"), Triangle);
}

TEST(PolygonBlock, PiecesAtTheBoundary) {
    const struct {
        int Bytes;
        int Pieces; // keys written, the last possibly empty
        int LastChars;
    } cases[] = {
        {PolygonPieceBytes - 8, 1, 2 * (PolygonPieceBytes - 8)},
        {PolygonPieceBytes, 2, 0},
        {PolygonPieceBytes + 8, 2, 16},
        {2 * PolygonPieceBytes, 3, 0},
    };
    // Each full piece holds 2 x PolygonPieceBytes hex characters. A block exactly one or two
    // pieces long still gets one more key, which is empty. PolygonPieceBytes + 8 spills 8 bytes,
    // or 16 characters, into the second key.
    for (const auto& c : cases) {
        const TArrayOfArrayOfFloatPoint polys = OfBlockSize(c.Bytes);
        TIniFile ini;
        WritePolygonList(ini, "S", "Bereich", polys);
        EXPECT_EQ(ini.ReadInteger("S", "Bereich_Size", 0), c.Bytes);
        for (int j = 0; j < c.Pieces - 1; ++j)
            EXPECT_EQ(ini.ReadRaw("S", "Bereich_" + QString::number(j), "").size(),
                      2 * PolygonPieceBytes);
        // The default "x" shows that the empty last piece exists rather than being missing.
        EXPECT_EQ(ini.ReadRaw("S", "Bereich_" + QString::number(c.Pieces - 1), "x").size(),
                  c.LastChars);
        EXPECT_FALSE(ini.ValueExists("S", "Bereich_" + QString::number(c.Pieces)));
        EXPECT_EQ(ReadPolygonList(ini, "S", "Bereich"), polys) << c.Bytes;
    }
}

TEST(PolygonBlock, RewriteLeavesNoStalePiecesOrCounts) {
    TIniFile ini;
    // A plain value stored under the stem itself is removed by the next WritePolygonList.
    ini.WriteString("S", "Data", "alt");
    WritePolygonList(ini, "S", "Data", OfBlockSize(2 * PolygonPieceBytes));
    // Rewriting with a shorter list drops the pieces no longer needed, here Data_1 and Data_2.
    WritePolygonList(ini, "S", "Data", Triangle);
    EXPECT_FALSE(ini.ValueExists("S", "Data"));
    EXPECT_FALSE(ini.ValueExists("S", "Data_1"));
    EXPECT_EQ(ReadPolygonList(ini, "S", "Data"), Triangle);

    // An empty list removes every key the earlier writes created, leaving the section empty.
    WritePolygonList(ini, "S", "Data", {});
    EXPECT_TRUE(ini.ReadSection("S").isEmpty());
    EXPECT_TRUE(ReadPolygonList(ini, "S", "Data").empty());
}

TEST(PolygonBlock, OnlyTheStemsOwnPiecesAreRead) {
    TIniFile ini;
    // The first section name is a prefix of the second, yet each read must get only its own
    // section's pieces.
    WritePolygonList(ini, "Masken_Mask_1", "Data", Triangle);
    WritePolygonList(ini, "Masken_Mask_10", "Data", OfBlockSize(40));
    EXPECT_EQ(ReadPolygonList(ini, "Masken_Mask_1", "Data"), Triangle);
    EXPECT_EQ(ReadPolygonList(ini, "Masken_Mask_10", "Data"), OfBlockSize(40));
}

TEST(PolygonBlock, DamagedHexYieldsWhatIsWhole) {
    // The triangle's 32-byte block as 64 hex characters, used as the intact reference.
    const QString full = BytesToHex(PolygonsToBlock(Triangle).constData(), 32);
    const struct {
        const char* Name;
        QString Hex;
        TArrayOfArrayOfFloatPoint Expect;
    } cases[] = {
        {"lower case", full.toLower(), Triangle},
        {"odd length", full + "A", Triangle},
        {"cut inside the last point", full.left(60), {}},
        {"non-hex in the points", full.left(40) + "zz" + full.mid(42), {}},
        {"cut after the polygon count", full.left(8), {}},
        {"empty", "", {}},
        {"garbage", "not hex at all", {}},
    };
    // Only Data_0 is written, with no Size or Points keys, so the reader works from the hex alone.
    // Lower case and a trailing odd nibble still decode. A cut or a bad character inside the one
    // polygon loses the whole polygon.
    for (const auto& c : cases) {
        TIniFile ini;
        ini.WriteString("S", "Data_0", c.Hex);
        EXPECT_EQ(ReadPolygonList(ini, "S", "Data"), c.Expect) << c.Name;
    }
}

TEST(PolygonBlock, HostileCountsAreRefusedWithoutAllocating) {
    const QByteArray point(8, 0);
    const struct {
        const char* Name;
        QByteArray Block;
        std::size_t Polygons;
    } cases[] = {
        {"billions of points", Int32(1) + Int32(2000000000) + point, 0},
        {"negative point count", Int32(1) + Int32(-5) + point, 0},
        {"billions of polygons", Int32(2147483647) + Int32(1) + point, 1},
        {"negative polygon count", Int32(-1) + Int32(1) + point, 0},
        {"second polygon too long", Int32(2) + Int32(1) + point + Int32(1000) + point, 1},
        {"empty polygons", Int32(2) + Int32(0) + Int32(0), 2},
        {"three bytes", QByteArray(3, 1), 0},
    };
    for (const auto& c : cases) {
        // The block's own counts are not taken on trust. A polygon whose points would run past the
        // block ends the decoding, while polygons read before it are kept. The capacity check
        // shows that no vector is sized from a claimed count larger than the data could hold.
        const TArrayOfArrayOfFloatPoint polys = PolygonsFromBlock(c.Block);
        EXPECT_EQ(polys.size(), c.Polygons) << c.Name;
        EXPECT_LE(polys.capacity(), std::size_t(c.Block.size() / 4)) << c.Name;
    }
}
