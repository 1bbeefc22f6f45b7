#include "ProgramFolder.h"

#include "texts/CleanFileName.h"

#include <QDir>

TEST(CleanFileName, ForbiddenCharactersByMode) {
    const struct {
        QString Text;
        int Mode;
        bool Umlauts;
        bool AllowEmpty;
        QString Expected;
    } cases[] = {
        {"  a?b*c<d/e|f>g\"h i  ", 2, false, false, "a_b_c_d_e_f_g_h_i"},
        {"  a?b*c<d/e|f>g\"h i  ", 3, false, false, "a_b_c_d_e_f_g_h i"},
        {"a\\b.c:d e/f", 3, false, false, "a\\b.c:d e_f"},
        {"a\\b.c:d e/f", 0, false, false, "a_b_c_d_e_f"},
        {"Größe Übel Äpfel Öl", 3, true, false, "Groesse Uebel Aepfel Oel"},
        {"Größe", 3, false, false, "Größe"},
        {"   ", 3, false, false, "noname"},
        {"   ", 3, false, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanFileName(c.Text, c.Mode, c.Umlauts, c.AllowEmpty), c.Expected)
            << c.Text.toStdString() << " mode " << c.Mode;
}

TEST(CleanFileName, NewLanguageNames) {
    const struct {
        QString Typed;
        QString Expected;
    } cases[] = {
        {"Französisch", "Franzoesisch"}, {"   ", "noname"}, {"Schwyzer_Dütsch", "Schwyzer Duetsch"},
        {" _Latein_ ", "Latein"},        {"a/b", "a b"},    {"___", "noname"},
        {"Deutsch?", "Deutsch"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanLanguageName(c.Typed), c.Expected) << c.Typed.toStdString();
}

TEST(ProgramFiles, NamesBesideTheProgram) {
    TTestDir dir;
    const QString config = dir.path("config/tessarin");
    EXPECT_EQ(TProgramFiles::BasePathFor(dir.path("tessarin"), config), dir.path("tessarin"));
    EXPECT_EQ(TProgramFiles::BasePathFor(dir.path("Tessarin.exe"), config), dir.path("Tessarin"));
    // A folder the program may not write to sends its files to the configuration folder.
    ASSERT_TRUE(QDir().mkpath(dir.path("bin")));
    QFile::setPermissions(dir.path("bin"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(dir.path("bin")).isWritable()) { // not when the tests run as root
        EXPECT_EQ(TProgramFiles::BasePathFor(dir.path("bin/tessarin"), config),
                  config + "/tessarin");
        EXPECT_TRUE(QFileInfo(config).isDir());
    }
    QFile::setPermissions(dir.path("bin"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(TProgramFiles::LanguageName("/x/y/tessarin_Deutsch.INI"), "Deutsch");
    EXPECT_EQ(TProgramFiles::LanguageName("/x/my_tool_Franzoesisch Schweiz.INI"),
              "Franzoesisch Schweiz");
}

class ProgramFilesFolder : public TProgramFolderTest {};

TEST_F(ProgramFilesFolder, LanguageFilesAreTheProgramsOwnWritableFiles) {
    EXPECT_EQ(TProgramFiles::SettingsFile(), File("tessarin.INI"));
    EXPECT_EQ(TProgramFiles::LanguageFile("Deutsch"), File("tessarin_Deutsch.INI"));
    for (const char* name : {"tessarin_Deutsch.INI", "tessarin_Latein.INI", "tessarin_klein.ini",
                             "tessarin_Nur lesen.INI", "other_Dansk.INI", "tessarin.INI"})
        ASSERT_TRUE(WriteText(File(name), "[Texte]\n"));
    QFile::setPermissions(File("tessarin_Nur lesen.INI"), QFileDevice::ReadOwner);
    ASSERT_TRUE(QDir().mkpath(File("tessarin_Ordner.INI")));
    QStringList found;
    for (const QString& f : TProgramFiles::LanguageFiles())
        found << TProgramFiles::LanguageName(f);
    found.sort();
    EXPECT_EQ(found, QStringList({"Deutsch", "Latein"}));
}
