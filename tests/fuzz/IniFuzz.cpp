// INI files on hostile bytes: any text loads, every key reads through every typed reader, and
// what is written back reads as what was loaded. A text value written quoted reads back as
// written, kept on one line, whatever line breaks, quotes or brackets it holds.

#include "base/IniFile.h"
#include "fuzz/FuzzCheck.h"

namespace {

// The entries of every section, in file order.
struct TContent {
    QStringList Sections;
    std::vector<QStringList> Keys;
    std::vector<QStringList> Values;
    bool operator==(const TContent&) const = default;
};

TContent ContentOf(const TIniFile& ini) {
    TContent c;
    c.Sections = ini.ReadSections();
    for (const QString& section : c.Sections) {
        FUZZ_CHECK(ini.SectionExists(section));
        QStringList values;
        const QStringList keys = ini.ReadSection(section);
        for (const QString& key : keys) {
            FUZZ_CHECK(ini.ValueExists(section, key));
            values << ini.ReadRaw(section, key, QString());
            // Every typed reader copes with every stored text.
            ini.ReadString(section, key, QString());
            const int fallback = ini.ReadInteger(section, key, 7);
            int parsed = 0;
            FUZZ_CHECK(TIniFile::ParseInteger(ini.ReadString(section, key, QString()), parsed)
                           ? parsed == fallback
                           : fallback == 7);
            ini.ReadBool(section, key, true);
        }
        c.Keys.push_back(keys);
        c.Values.push_back(values);
    }
    return c;
}

QString OneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TIniFile ini;
    ini.LoadFromData(bytes);
    const TContent loaded = ContentOf(ini);

    TIniFile again;
    again.LoadFromData(ini.ToData());
    FUZZ_CHECK(ContentOf(again) == loaded);

    // The input as one text value (as a user's name of a mask could be).
    const QString text = QString::fromUtf8(bytes);
    const QString section = QStringLiteral("Texts");
    again.WriteQuoted(section, QStringLiteral("Name"), text);
    again.WriteString(section, QStringLiteral("Plain"), text);
    TIniFile written;
    written.LoadFromData(again.ToData());
    FUZZ_CHECK(written.ReadString(section, QStringLiteral("Name"), QString()) == OneLine(text));
    FUZZ_CHECK(written.ReadRaw(section, QStringLiteral("Plain"), QString()) ==
               OneLine(text).trimmed());
    // The written value is one line: no other section or key appeared.
    FUZZ_CHECK(written.ReadSections() == again.ReadSections());
    FUZZ_CHECK(written.ReadSection(section) == again.ReadSection(section));
    return 0;
}
