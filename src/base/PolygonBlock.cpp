/*
 * Encodes polygon sets as a little-endian binary block and keeps that block in an INI section as
 * hexadecimal pieces, then reverses both steps. WritePolygonList runs PolygonsToBlock and
 * BytesToHex, writes the counts and numbered pieces, and deletes pieces of an earlier, longer
 * list. ReadPolygonList joins the pieces up to the first gap, then runs HexToBytes and
 * PolygonsFromBlock. Damaged input shortens the result instead of failing: decoding stops at the
 * first bad hex pair and parsing at the first polygon that does not fit.
 */
#include "base/PolygonBlock.h"

#include "base/IniFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Least significant byte first: 0x01020304 appends the bytes 04 03 02 01; the unsigned copy keeps
// the shifts of negative values well defined.
void AppendInt32(QByteArray& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const char b[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF),
                       char((u >> 24) & 0xFF)};
    out.append(b, 4);
}

void AppendFloat(QByteArray& out, float f) {
    std::uint32_t u = 0;
    // Copies the float's bit pattern, which AppendInt32 then writes as four bytes.
    std::memcpy(&u, &f, 4);
    AppendInt32(out, static_cast<std::int32_t>(u));
}

std::uint32_t LoadUInt32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
           (std::uint32_t(b[3]) << 24);
}

float LoadFloat(const char* p) {
    const std::uint32_t u = LoadUInt32(p);
    float f = 0;
    std::memcpy(&f, &u, 4);
    return f;
}

// -1 marks a character that is not hexadecimal; HexToBytes stops at it.
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// The index is plain decimal without padding: stem Data with 10 gives Data_10.
QString PieceKey(const QString& stem, int j) {
    return stem + u'_' + QString::number(j);
}

// Removes stem_from, stem_(from+1), ... up to the first missing number.
void DeletePiecesFrom(TIniFile& ini, const QString& section, const QString& stem, int from) {
    // Stops at the first missing number, so a piece after a gap is left in place.
    for (int j = from; ini.ValueExists(section, PieceKey(stem, j)); ++j)
        ini.DeleteKey(section, PieceKey(stem, j));
}

} // namespace

QByteArray PolygonsToBlock(const TArrayOfArrayOfFloatPoint& polys, qint64* pointCount) {
    qint64 points = 0;
    for (const TArrayOfFloatPoint& p : polys)
        points += qint64(p.size());
    QByteArray block;
    // Exact size: two polygons of 3 and 5 points need 4 + 2 x 4 + 8 x 8 = 76 bytes.
    block.reserve(qsizetype(4 + 4 * qint64(polys.size()) + 8 * points));
    AppendInt32(block, std::int32_t(polys.size()));
    for (const TArrayOfFloatPoint& poly : polys) {
        AppendInt32(block, std::int32_t(poly.size()));
        for (const TFloatPoint& pt : poly) {
            AppendFloat(block, pt.X);
            AppendFloat(block, pt.Y);
        }
    }
    if (pointCount)
        *pointCount = points;
    return block;
}

TArrayOfArrayOfFloatPoint PolygonsFromBlock(const QByteArray& block) {
    TArrayOfArrayOfFloatPoint polys;
    const char* p = block.constData();
    qint64 left = block.size();
    if (left < 4)
        return polys;
    // The count is read as signed, so a value with the top bit set is negative and gives an empty
    // set like zero does.
    const std::int32_t n = static_cast<std::int32_t>(LoadUInt32(p));
    p += 4;
    left -= 4;
    if (n <= 0)
        return polys;
    // Each polygon needs at least its 4-byte count: never reserve more than that allows.
    polys.reserve(std::size_t(std::min<qint64>(n, left / 4)));
    for (std::int32_t i = 0; i < n; ++i) {
        if (left < 4)
            break;
        const std::int32_t k = static_cast<std::int32_t>(LoadUInt32(p));
        // With 20 bytes left, k = 2 fits because (20 - 4) / 8 = 2, while k = 3 ends the parse
        // before anything is read.
        if (k < 0 || qint64(k) > (left - 4) / 8)
            break;
        p += 4;
        left -= 4;
        TArrayOfFloatPoint poly(static_cast<std::size_t>(k));
        for (TFloatPoint& pt : poly) {
            pt.X = LoadFloat(p);
            pt.Y = LoadFloat(p + 4);
            p += 8;
        }
        // Keeps left in step with p, which the loop advanced by 8 bytes per point.
        left -= 8 * qint64(k);
        polys.push_back(std::move(poly));
    }
    return polys;
}

QString BytesToHex(const char* data, qsizetype size) {
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    // Every character is written in the loop, so the uninitialized buffer ends up fully set; byte
    // 0xA5 gives A5.
    QString hex(size * 2, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(hex.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        *out++ = digits[b >> 4];
        *out++ = digits[b & 0x0F];
    }
    return hex;
}

QByteArray HexToBytes(QStringView hex) {
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // i + 1 < size leaves out an odd last character: 0A1 gives the single byte 0x0A.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexValue(hex[i].unicode());
        const int lo = HexValue(hex[i + 1].unicode());
        if (hi < 0 || lo < 0)
            break;
        bytes.append(char((hi << 4) | lo));
    }
    return bytes;
}

void WritePolygonList(TIniFile& ini, const QString& section, const QString& stem,
                      const TArrayOfArrayOfFloatPoint& polys) {
    // Removed on both paths, so the bare stem key never remains next to the pieces.
    ini.DeleteKey(section, stem);
    if (polys.empty()) {
        // Counts and pieces of an earlier, non-empty list would otherwise be read back.
        ini.DeleteKey(section, QStringLiteral("Count"));
        ini.DeleteKey(section, stem + QStringLiteral("_Points"));
        ini.DeleteKey(section, stem + QStringLiteral("_Size"));
        DeletePiecesFrom(ini, section, stem, 0);
        return;
    }
    qint64 points = 0;
    const QByteArray block = PolygonsToBlock(polys, &points);
    ini.WriteInteger(section, QStringLiteral("Count"), int(polys.size()));
    ini.WriteInteger(section, stem + QStringLiteral("_Points"), int(points));
    ini.WriteInteger(section, stem + QStringLiteral("_Size"), int(block.size()));
    int j = 0;
    qsizetype offset = 0;
    // A 76-byte block gives Data_0 of 152 characters and ends; a block of exactly
    // PolygonPieceBytes gives a full Data_0 and an empty Data_1, since only a short piece ends the
    // loop.
    for (;;) {
        const qsizetype len = std::min<qsizetype>(PolygonPieceBytes, block.size() - offset);
        ini.WriteString(section, PieceKey(stem, j), BytesToHex(block.constData() + offset, len));
        offset += len;
        ++j;
        if (len < PolygonPieceBytes)
            break;
    }
    // j is one past the last piece written: a new one-piece list deletes Data_1, Data_2 and onward
    // left by a longer earlier list.
    DeletePiecesFrom(ini, section, stem, j);
}

TArrayOfArrayOfFloatPoint ReadPolygonList(const TIniFile& ini, const QString& section,
                                          const QString& stem) {
    // Without piece 0 there is nothing to join.
    if (!ini.ValueExists(section, PieceKey(stem, 0)))
        return {};
    QString hex;
    for (int j = 0; ini.ValueExists(section, PieceKey(stem, j)); ++j)
        hex += ini.ReadRaw(section, PieceKey(stem, j), QString());
    // A non-hexadecimal pair cuts the bytes off there, and the parser then keeps only the polygons
    // complete before that point.
    return PolygonsFromBlock(HexToBytes(hex));
}
