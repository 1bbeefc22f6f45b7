/*
 * Holds an INI file in memory as ordered sections of ordered entries, each list with a lower-case
 * index of positions, so lookups ignore case while names keep their spelling and order. The
 * constructor parses the file when it opens; reads go through FindSection and FindValue, writes
 * through SectionForWrite and WriteString, and UpdateFile writes the ToData text atomically. While
 * parsing, a repeated section header continues the first section and a repeated key keeps its
 * first value.
 */
#include "base/IniFile.h"

#include "base/AtomicFileWrite.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>

namespace {

// A leading UTF-8 byte order mark is dropped; text that is not valid UTF-8 is read as
// Windows-1252, or as Latin-1 when that codec is not available.
QString DecodeText(const QByteArray& data) {
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return cp1252.decode(bytes);
    return QString::fromLatin1(bytes);
}

// Only one matching pair of double or single quotes around the whole value is removed; a lone
// quote character or mixed quotes stay as they are.
QString StripQuotes(const QString& v) {
    if (v.size() >= 2) {
        const QChar first = v.front();
        const QChar last = v.back();
        if ((first == u'"' && last == u'"') || (first == u'\'' && last == u'\''))
            return v.mid(1, v.size() - 2);
    }
    return v;
}

// A line break inside a key or value would end the line and start a forged key or section when
// the file is read again: writes keep every entry on its one line.
QString OneLine(const QString& text) {
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString t = text;
    // CR LF is replaced first, so a Windows break becomes one space rather than two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName) {
    QFile f(fileName);
    // A file that cannot be opened leaves the object empty with FLoaded false; the name is still
    // kept for UpdateFile.
    if (f.open(QIODevice::ReadOnly)) {
        LoadFromData(f.readAll());
        FLoaded = true;
    }
}

void TIniFile::TSection::Reindex() {
    Index.clear();
    for (int i = 0; i < int(Entries.size()); ++i) {
        const QString k = Entries[std::size_t(i)].Key.toLower();
        // When two keys differ only in case, the earlier entry keeps the index, the same
        // first-wins rule as parsing.
        if (!Index.contains(k))
            Index.insert(k, i);
    }
}

void TIniFile::ReindexSections() {
    FSectionIndex.clear();
    for (int i = 0; i < int(FSections.size()); ++i) {
        const QString k = FSections[std::size_t(i)].Name.toLower();
        if (!FSectionIndex.contains(k))
            FSectionIndex.insert(k, i);
    }
}

void TIniFile::Clear() {
    FSections.clear();
    FSectionIndex.clear();
}

void TIniFile::LoadFromData(const QByteArray& data) {
    Clear();
    const QString text = DecodeText(data);
    TSection* current = nullptr;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    // A line ends at CR LF, LF or a lone CR, the breaks the writer keeps out of entries: a text
    // read from a file then writes back unchanged.
    const QChar* chars = text.constData();
    // pos <= n lets a last line without a break be read; when the text ends in a break, one extra
    // empty line is read and skipped.
    while (pos <= n) {
        qsizetype end = pos;
        while (end < n && chars[end] != u'\n' && chars[end] != u'\r')
            ++end;
        QStringView line = QStringView(text).mid(pos, end - pos);
        // For "a\r\nb" the first line ends at 1 and pos jumps to 3; a lone CR at 1 would move it
        // to 2.
        pos = end + (end + 1 < n && chars[end] == u'\r' && chars[end + 1] == u'\n' ? 2 : 1);
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            // The name is everything between '[' and the last ']'; with no ']' it runs to the end
            // of the line, so "[Main" names the section Main.
            qsizetype close = line.lastIndexOf(u']');
            QString name = (close > 0 ? line.mid(1, close - 1) : line.mid(1)).trimmed().toString();
            current = &SectionForWrite(name);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines with no '=', starting with '=', or coming before any section header are dropped.
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        const QString lower = key.toLower();
        // A repeated key keeps its first value, the entry FindValue returns.
        if (current->Index.contains(lower))
            continue;
        current->Entries.push_back(TEntry{key, line.mid(eq + 1).trimmed().toString()});
        current->Index.insert(lower, int(current->Entries.size()) - 1);
    }
}

QByteArray TIniFile::ToData() const {
    QString out;
    // Reserves the output length up front: a section name plus four characters for brackets and
    // breaks, each entry plus two for '=' and its break.
    qsizetype size = 0;
    for (const TSection& s : FSections) {
        size += s.Name.size() + 4;
        for (const TEntry& e : s.Entries)
            size += e.Key.size() + e.Value.size() + 2;
    }
    out.reserve(size);
    bool first = true;
    for (const TSection& s : FSections) {
        // A blank line separates sections; none comes before the first or after the last.
        if (!first)
            out += u'\n';
        first = false;
        out += u'[';
        out += s.Name;
        out += u"]\n";
        for (const TEntry& e : s.Entries) {
            out += e.Key;
            out += u'=';
            out += e.Value;
            out += u'\n';
        }
    }
    // The text is written as UTF-8 without a byte order mark and with LF breaks.
    return out.toUtf8();
}

bool TIniFile::UpdateFile() const {
    FLastError.clear();
    if (FFileName.isEmpty()) {
        FLastError = QStringLiteral("no file name");
        return false;
    }
    const QByteArray data = ToData();
    QString reason;
    // A short write counts as failure, and the device's errorString becomes the reason kept in
    // FLastError.
    if (!WriteFileAtomically(FFileName, reason, [&](QIODevice& file, QString& why) {
            if (file.write(data) == data.size())
                return true;
            why = file.errorString();
            return false;
        })) {
        FLastError = reason;
        return false;
    }
    return true;
}

const TIniFile::TSection* TIniFile::FindSection(const QString& section) const {
    auto it = FSectionIndex.constFind(section.toLower());
    return it == FSectionIndex.cend() ? nullptr : &FSections[std::size_t(*it)];
}

TIniFile::TSection* TIniFile::FindSection(const QString& section) {
    auto it = FSectionIndex.constFind(section.toLower());
    return it == FSectionIndex.cend() ? nullptr : &FSections[std::size_t(*it)];
}

TIniFile::TSection& TIniFile::SectionForWrite(const QString& section) {
    if (TSection* s = FindSection(section))
        return *s;
    FSections.push_back(TSection{section, {}, {}});
    FSectionIndex.insert(section.toLower(), int(FSections.size()) - 1);
    return FSections.back();
}

const QString* TIniFile::FindValue(const QString& section, const QString& key) const {
    const TSection* s = FindSection(section);
    if (!s)
        return nullptr;
    auto it = s->Index.constFind(key.toLower());
    // The pointer points into the entries vector and may no longer be valid after the next write
    // or erase.
    return it == s->Index.cend() ? nullptr : &s->Entries[std::size_t(*it)].Value;
}

bool TIniFile::SectionExists(const QString& section) const {
    return FindSection(section);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return FindValue(section, key) != nullptr;
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    for (const TSection& s : FSections)
        names << s.Name;
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    if (const TSection* s = FindSection(section))
        for (const TEntry& e : s->Entries)
            keys << e.Key;
    return keys;
}

QString TIniFile::ReadRaw(const QString& section, const QString& key, const QString& def) const {
    const QString* v = FindValue(section, key);
    return v ? *v : def;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const QString* v = FindValue(section, key);
    // Unlike ReadRaw, one pair of surrounding quotes is removed, so a value written by WriteQuoted
    // reads back as it was given.
    return v ? StripQuotes(*v) : def;
}

// Accepts an optional sign, then '$' or '0x' for hexadecimal; a second sign after the prefix is
// refused because toLongLong would accept it.
bool TIniFile::ParseInteger(const QString& text, int& value) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.front() == u'-' || t.front() == u'+') {
        negative = t.front() == u'-';
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty() || t.front() == u'-' || t.front() == u'+')
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong s = negative ? -v : v;
    // Hexadecimal 80000000 to FFFFFFFF land on negative ints through the sign bit, so "$FFFFFFFF"
    // gives -1; decimal values and negated hex must fit in int.
    if (base == 16 && !negative && v <= 0xFFFFFFFFLL && v > std::numeric_limits<int>::max()) {
        value = int(static_cast<unsigned>(v)); // hexadecimal texts may use the sign bit
        return true;
    }
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max())
        return false;
    value = int(s);
    return true;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString* v = FindValue(section, key);
    int value = 0;
    // A missing key and text that does not parse both give def.
    if (!v || !ParseInteger(StripQuotes(*v), value))
        return def;
    return value;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& keyText,
                           const QString& valueText) {
    const QString key = OneLine(keyText);
    const QString value = OneLine(valueText);
    TSection& s = SectionForWrite(OneLine(section));
    auto it = s.Index.constFind(key.toLower());
    // An existing key, matched ignoring case, keeps its first spelling and position; only its
    // value changes.
    if (it != s.Index.cend()) {
        s.Entries[std::size_t(*it)].Value = value;
        return;
    }
    s.Entries.push_back(TEntry{key, value});
    s.Index.insert(key.toLower(), int(s.Entries.size()) - 1);
}

void TIniFile::WriteQuoted(const QString& section, const QString& key, const QString& value) {
    WriteString(section, key, u'"' + value + u'"');
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::EraseSection(const QString& section) {
    auto it = FSectionIndex.constFind(section.toLower());
    if (it == FSectionIndex.cend())
        return;
    // Positions after the erased section shift down by one, so the whole section index is rebuilt.
    FSections.erase(FSections.begin() + *it);
    ReindexSections();
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    TSection* s = FindSection(section);
    if (!s)
        return;
    auto it = s->Index.constFind(key.toLower());
    if (it == s->Index.cend())
        return;
    s->Entries.erase(s->Entries.begin() + *it);
    s->Reindex();
}
