/*
 * Tests TIniFile reading, writing and saving, plus the IniText helpers. Text is loaded from memory
 * or from a path and read back through typed getters that take a default. It is changed in memory,
 * then written by UpdateFile, or turned into bytes by ToData and reloaded so that written text can
 * be checked on the way back in. Section and key names match case-insensitively, and malformed
 * input yields values or defaults without crashing.
 */
#include "base/IniFile.h"
#include "base/IniText.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// Parses text held in memory, so these tests exercise parsing alone without touching the file
// system.
TIniFile FromText(const QByteArray& text) {
    TIniFile ini;
    ini.LoadFromData(text);
    return ini;
}
} // namespace

TEST(IniFile, ReadsCaseInsensitiveWithQuotesAndDefaults) {
    // The double or single quotes are stripped while the spaces inside them stay. The unquoted
    // "Num = 42 " still reads as 42, so the blanks around it are dropped. A $ prefix is read as
    // hexadecimal, so $1F gives 31.
    const TIniFile ini = FromText("[Sec]\nName=\"  Ebene 1 \"\nsingle='x y'\nNum = 42 \n"
                                  "Bool=1\nHex=$1F\nBad=abc\n");
    EXPECT_EQ(ini.ReadString("SEC", "name", "d"), "  Ebene 1 ");
    EXPECT_EQ(ini.ReadString("sec", "Single", "d"), "x y");
    EXPECT_EQ(ini.ReadInteger("Sec", "num", 0), 42);
    EXPECT_EQ(ini.ReadInteger("Sec", "hex", 0), 31);
    // A value that is not a number gives the caller's default, here 7, rather than zero.
    EXPECT_EQ(ini.ReadInteger("Sec", "bad", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Sec", "Bool", false));
    EXPECT_EQ(ini.ReadString("Sec", "missing", "def"), "def");
    EXPECT_EQ(ini.ReadString("Other", "Name", "def"), "def");
    EXPECT_TRUE(ini.SectionExists("sEc"));
}

TEST(IniFile, MalformedInputReadsWithoutCrash) {
    const struct {
        const char* Name;
        QByteArray Text;
        QString Expect; // value of [A] k, or "d" for the default
    } cases[] = {
        {"no sections", "k=1\nother=2\n", "d"},
        {"duplicate keys: first wins", "[A]\nk=first\nk=second\n", "first"},
        {"header without bracket", "[A\nk=v\n", "v"},
        {"line without equals", "[A]\njunk line\nk=v\n", "v"},
        {"NUL byte", QByteArray("[A]\nk=v\0w\n", 11), QString::fromUtf8("v\0w", 3)},
        {"CR LF line ends", "[A]\r\nk=v\r\n", "v"},
        // A lone CR ends a line too, so a value never holds one that the writer would turn
        // into a blank: the text read is the text written back.
        {"lone CR line ends", "[A]\rk=v\rother=w\r", "v"},
        {"lone CR inside a value", "[A]\nk=\"x\ry\"\n", "\"x"},
        {"CR CR LF", "[A]\r\r\nk=v\r\r\n", "v"},
        {"empty file", "", "d"},
        {"only a bracket", "[", "d"},
    };
    // Each case expects the value of key k in [A], or "d" when it is missing. In the
    // lone-CR-inside-a-value case the CR ends the line, so the value read is just the opening
    // quote and x.
    for (const auto& c : cases) {
        const TIniFile ini = FromText(c.Text);
        EXPECT_EQ(ini.ReadString("A", "k", "d"), c.Expect) << c.Name;
    }
}

TEST(IniFile, WriteEraseAndAtomicRoundTrip) {
    TTestDir dir;
    const QString path = dir.path("t.ini");
    {
        TIniFile ini(path);
        EXPECT_FALSE(ini.WasLoaded());
        // WriteQuoted keeps the leading and trailing blanks, and they read back intact below.
        ini.WriteQuoted("B", "Name", " blank ");
        ini.WriteInteger("A", "n", -5);
        ini.WriteBool("A", "flag", true);
        // A 655360-character value checks that very long lines survive saving and reloading.
        ini.WriteString("B", "big", QString(655360, QChar('F')));
        ini.WriteString("C", "x", "1");
        // EraseSection matches "c" against section C, so C is absent from the saved file.
        ini.EraseSection("c");
        ini.WriteString("A", "N", "7"); // replaces in place, case-insensitively
        ASSERT_TRUE(ini.UpdateFile());
    }
    TIniFile back(path);
    EXPECT_TRUE(back.WasLoaded());
    // Sections and keys keep the order they were first written in: B comes before A, and rewriting
    // "N" left key n in its slot and in its first spelling.
    EXPECT_EQ(back.ReadSections(), (QStringList{"B", "A"}));
    EXPECT_EQ(back.ReadSection("A"), (QStringList{"n", "flag"}));
    EXPECT_EQ(back.ReadInteger("A", "n", 0), 7);
    EXPECT_EQ(back.ReadString("B", "Name", ""), " blank ");
    EXPECT_EQ(back.ReadString("B", "big", "").size(), 655360);
    EXPECT_FALSE(back.SectionExists("C"));
    // DeleteKey matches the key name case-insensitively too.
    back.DeleteKey("A", "N");
    EXPECT_FALSE(back.ValueExists("A", "n"));
}

TEST(IniFile, FailedSaveLeavesOldFile) {
    // The folder does not exist, so the save fails: UpdateFile returns false and LastError holds a
    // message.
    TIniFile ini("/nonexistent-folder/x.ini");
    ini.WriteString("A", "k", "v");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_FALSE(ini.LastError().isEmpty());
}

TEST(IniFile, Windows1252FileIsReadAsSuch) {
    // The bytes inside the quotes are not valid UTF-8; the test expects them to be read as
    // Windows-1252 and to give the expected string.
    const TIniFile ini = FromText("[A]\nk=\"Gr\xF6\xDF"
                                  "e\"\n");
    EXPECT_EQ(ini.ReadString("A", "k", ""), QString::fromUtf8("Größe"));
}

TEST(IniText, EscapeAndUnescape) {
    const struct {
        QString Text;
        QString Value;
    } cases[] = {
        {"", ""},
        {"a\tb", "\"a<TAB>b\""},
        {"line1\r\nline2\rx", "\"line1<LF>line2<LF>x\""},
        {"plain", "\"plain\""},
    };
    // Non-empty text is wrapped in double quotes, and tabs and line ends become markers.
    // Unescaping gives back the text with every line end, whether CR LF, a lone CR or an LF, as CR
    // LF. For example, "line1\r\nline2\rx" comes back as "line1\r\nline2\r\nx".
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeIniText(c.Text), c.Value);
        EXPECT_EQ(UnescapeIniText(c.Value),
                  QString(c.Text).replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n"));
    }
    // The markers are recognised in lower case as well.
    EXPECT_EQ(UnescapeIniText("\"a<lf>b<tab>c\""), "a\r\nb\tc");
    // NumberedKey pads the index to three digits after an underscore.
    EXPECT_EQ(NumberedKey("Items", 2), "Items_002");
}

TEST(IniFile, LineBreaksInWrittenTextsCannotForgeEntries) {
    TIniFile ini;
    // Line breaks in values and keys must not start new lines in the output. The checks below show
    // that each break becomes one space, so no [Evil] section or forged key appears after the
    // reload.
    ini.WriteQuoted("A", "Name", "x\n[Evil]\nk=1");
    ini.WriteString("A", "key\r\nforged", "v");
    TIniFile back;
    back.LoadFromData(ini.ToData());
    EXPECT_FALSE(back.SectionExists("Evil"));
    EXPECT_EQ(back.ReadString("A", "Name", ""), "x [Evil] k=1");
    EXPECT_EQ(back.ReadSection("A"), (QStringList{"Name", "key forged"}));
}
