#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// INI file held wholly in memory: sections and keys keep file order, names compare without
// regard to case, values may be of any length (a mask piece is 655,360 characters).
// Reading strips surrounding blanks and one pair of enclosing double or single quotes; writing
// stores the value as given (callers quote texts themselves). UpdateFile writes atomically
// (temporary file in the same folder, renamed over the old one), so a failed write never leaves
// a half-written file.
//
// Files are read as UTF-8; a file that is not valid UTF-8 is read as Windows-1252, the code page
// older settings files were written in. Lines end at CR LF, LF or a lone CR. Malformed lines (no
// '=', a section header without ']') never fail a read: a line without '=' is ignored, a header
// without ']' names the rest of the line. Of duplicate keys the first one counts.
class TIniFile {
public:
    TIniFile() = default;
    // Reads the file when it exists; a missing or unreadable file gives an empty INI whose
    // UpdateFile creates it.
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }
    // True when the file existed and could be read when the object was created.
    bool WasLoaded() const { return FLoaded; }

    void LoadFromData(const QByteArray& data);
    QByteArray ToData() const;
    // Writes the whole content to FileName() atomically. False on any failure (the old file
    // then stays as it was).
    bool UpdateFile() const;
    QString LastError() const { return FLastError; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // key names in file order

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The value as stored, without quote stripping (trimmed of surrounding blanks).
    QString ReadRaw(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    // The text in double quotes, so leading and trailing blanks survive.
    void WriteQuoted(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);
    void Clear();

    // Parses an integer the way INI values are read: surrounding blanks ignored, optional sign,
    // decimal or hexadecimal with a "$" or "0x" prefix. False when the text is no integer or
    // out of the 32-bit range.
    static bool ParseInteger(const QString& text, int& value);

private:
    struct TEntry {
        QString Key;
        QString Value;
    };
    struct TSection {
        QString Name;
        std::vector<TEntry> Entries;
        QHash<QString, int> Index; // lower-case key -> first entry
        void Reindex();
    };

    const TSection* FindSection(const QString& section) const;
    TSection* FindSection(const QString& section);
    TSection& SectionForWrite(const QString& section);
    const QString* FindValue(const QString& section, const QString& key) const;
    void ReindexSections();

    QString FFileName;
    bool FLoaded = false;
    std::vector<TSection> FSections;
    QHash<QString, int> FSectionIndex; // lower-case name -> position
    mutable QString FLastError;
};
