// The escaped-text form of INI values on hostile text: unescaping copes with anything, and a
// text without the escape words reads back from its escaped form with every line break as CR LF.

#include "base/IniText.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString plain = UnescapeIniText(text);
    FUZZ_CHECK(!text.isEmpty() || plain.isEmpty());

    const QString escaped = EscapeIniText(text);
    FUZZ_CHECK(!escaped.contains(u'\n') && !escaped.contains(u'\r') && !escaped.contains(u'\t'));
    if (text.contains(QLatin1String("<TAB>"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("<LF>"), Qt::CaseInsensitive))
        return 0;
    QString expected = text;
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    expected.replace(u'\r', u'\n');
    expected.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    FUZZ_CHECK(UnescapeIniText(escaped) == expected);
    return 0;
}
