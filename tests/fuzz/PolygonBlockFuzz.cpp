// The binary polygon block and its hexadecimal text on hostile bytes. Parsing never reads past
// the block and keeps what it holds exactly: the block made from the parsed polygons is the
// input's own start (only the polygon count may say less). The hexadecimal text decodes to its
// bytes up to the first pair that is not hexadecimal, and polygon lists written into an INI
// section read back bit for bit.

#include "base/IniFile.h"
#include "base/PolygonBlock.h"
#include "fuzz/FuzzCheck.h"

#include <cstring>

namespace {

bool SameBits(const TArrayOfArrayOfFloatPoint& a, const TArrayOfArrayOfFloatPoint& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].size() != b[i].size() ||
            (!a[i].empty() &&
             std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(TFloatPoint)) != 0))
            return false;
    return true;
}

std::int32_t Int32At(const QByteArray& b, qsizetype at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return static_cast<std::int32_t>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray block(reinterpret_cast<const char*>(data), qsizetype(size));
    const TArrayOfArrayOfFloatPoint polys = PolygonsFromBlock(block);

    qint64 points = -1;
    const QByteArray again = PolygonsToBlock(polys, &points);
    FUZZ_CHECK(points >= 0 && again.size() == 4 + 4 * qint64(polys.size()) + 8 * points);
    if (block.size() >= 4) {
        const std::int32_t announced = Int32At(block, 0);
        FUZZ_CHECK(qint64(polys.size()) <= std::max<qint64>(announced, 0));
        FUZZ_CHECK(again.size() <= block.size());
        FUZZ_CHECK(std::memcmp(again.constData() + 4, block.constData() + 4,
                               std::size_t(again.size() - 4)) == 0);
    } else {
        FUZZ_CHECK(polys.empty());
    }

    // Hexadecimal text: the input read as Latin-1 text.
    const QString text = QString::fromLatin1(block);
    const QByteArray decoded = HexToBytes(text);
    FUZZ_CHECK(decoded.size() <= text.size() / 2);
    FUZZ_CHECK(BytesToHex(decoded.constData(), decoded.size()) ==
               text.left(decoded.size() * 2).toUpper());
    FUZZ_CHECK(HexToBytes(BytesToHex(block.constData(), block.size())) == block);

    // The parsed polygons through an INI file and back.
    TIniFile ini;
    WritePolygonList(ini, QStringLiteral("S"), QStringLiteral("Data"), polys);
    TIniFile reread;
    reread.LoadFromData(ini.ToData());
    FUZZ_CHECK(
        SameBits(ReadPolygonList(reread, QStringLiteral("S"), QStringLiteral("Data")), polys));
    return 0;
}
