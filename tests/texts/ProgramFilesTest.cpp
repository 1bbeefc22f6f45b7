#include "ProgramFolder.h"

#include "support/Namespaces.h"
#include "support/XdgHome.h"
#include "texts/CleanFileName.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <tuple>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Settings per user under the configuration folder, language files and the batch script under
// the data folder; a settings file beside the program keeps everything there (portable).
TEST(ProgramFiles, OneRuleDecidesEveryPlace) {
    TTestDir dir;
    const QString config = dir.path("home/.config"), data = dir.path("home/.local/share");
    ASSERT_TRUE(QDir().mkpath(dir.path("bin")) && QDir().mkpath(dir.path("portable")));
    ASSERT_TRUE(QFile(dir.path("portable/Tessarin.INI")).open(QIODevice::WriteOnly));
    const struct {
        QString Executable;
        QString Settings;
        QString DataStem;
        bool Portable;
    } cases[] = {
        // An installed program, and a build folder the person may write to: both per user.
        {dir.path("bin/tessarin"), config + "/tessarin/tessarin.INI", data + "/tessarin/tessarin",
         false},
        {dir.path("build/tessarin"), config + "/tessarin/tessarin.INI", data + "/tessarin/tessarin",
         false},
        // A settings file beside the program wins.
        {dir.path("portable/Tessarin.exe"), dir.path("portable/Tessarin.INI"),
         dir.path("portable/Tessarin"), true},
    };
    for (const auto& c : cases) {
        const TProgramPlaces places = TProgramFiles::PlacesFor(c.Executable, config, data);
        EXPECT_EQ(places.SettingsFile, c.Settings) << c.Executable.toStdString();
        EXPECT_EQ(places.DataStem, c.DataStem) << c.Executable.toStdString();
        EXPECT_EQ(places.Portable, c.Portable) << c.Executable.toStdString();
        // The folders exist, so the first save finds them.
        EXPECT_TRUE(QFileInfo(QFileInfo(places.SettingsFile).absolutePath()).isDir());
        EXPECT_TRUE(QFileInfo(QFileInfo(places.DataStem).absolutePath()).isDir());
    }

    EXPECT_EQ(TProgramFiles::LanguageName("/x/y/tessarin_Deutsch.INI"), "Deutsch");
    EXPECT_EQ(TProgramFiles::LanguageName("/x/my_tool_Franzoesisch Schweiz.INI"),
              "Franzoesisch Schweiz");
}

// An installed program (bin/ beside share/tessarin/) offers the shared language files too,
// read-only ones included; the user's own file of a language comes first.
TEST(ProgramFiles, SharedLanguageFilesOfAnInstalledProgram) {
    TTestDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path("usr/bin")) &&
                QDir().mkpath(dir.path("usr/share/tessarin")));
    for (const char* name : {"tessarin_Latein.INI", "tessarin_Deutsch.INI"}) {
        QFile f(dir.path("usr/share/tessarin/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("[Texte]\n") > 0);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther);
    }
    const TProgramPlaces places =
        TProgramFiles::PlacesFor(dir.path("usr/bin/tessarin"), dir.path("c"), dir.path("d"));
    EXPECT_EQ(places.SharedStem, dir.path("usr/share/tessarin/tessarin"));
    TProgramFiles::SetPlaces(places);
    QFile own(dir.path("d/tessarin/tessarin_Deutsch.INI"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly) && own.write("[Texte]\n") > 0);
    own.close();
    QStringList found;
    for (const QString& f : TProgramFiles::LanguageFiles())
        found << QFileInfo(f).absoluteFilePath();
    EXPECT_EQ(found, QStringList({dir.path("d/tessarin/tessarin_Deutsch.INI"),
                                  dir.path("usr/share/tessarin/tessarin_Latein.INI")}));
    EXPECT_EQ(TProgramFiles::LanguageFileToRead("Latein"),
              dir.path("usr/share/tessarin/tessarin_Latein.INI"));
    EXPECT_EQ(TProgramFiles::LanguageFileToRead("Deutsch"),
              dir.path("d/tessarin/tessarin_Deutsch.INI"));
    // Written languages always go to the user's folder.
    EXPECT_EQ(TProgramFiles::LanguageFile("Latein"), dir.path("d/tessarin/tessarin_Latein.INI"));
    TProgramFiles::SetBasePath({});
}

// The places of a run follow XDG_CONFIG_HOME and XDG_DATA_HOME; every file takes its place from
// them: settings, language files, batch script stem, sample project.
TEST(ProgramFiles, PlacesOfARunFollowTheXdgFolders) {
    TTestDir dir;
    const TXdgHome home(dir.path("c"), dir.path("d"));
    EXPECT_EQ(TProgramFiles::SettingsFile(), dir.path("c/tessarin/tessarin.INI"));
    EXPECT_EQ(TProgramFiles::LanguageFile("Deutsch"), dir.path("d/tessarin/tessarin_Deutsch.INI"));
    EXPECT_EQ(TProgramFiles::BasePath(), dir.path("d/tessarin/tessarin"));
    EXPECT_EQ(TProgramFiles::SampleProjectFolder(), dir.path("d/tessarin/Beispiel"));
    EXPECT_FALSE(TProgramFiles::Places().Portable);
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

namespace {

// Sets (or with nullptr removes) environment variables for the life of the object.
class TEnvironment {
public:
    explicit TEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            FOld.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    ~TEnvironment() {
        for (const auto& [name, was, old] : FOld)
            was ? qputenv(name, old) : qunsetenv(name);
    }

private:
    std::vector<std::tuple<const char*, bool, QByteArray>> FOld;
};

QString PasswdHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

} // namespace

// The XDG rules: a relative value is ignored; without HOME (or with a relative one) the home
// folder is the passwd entry's, never "" (which made "//.config", or "/.config" for root).
TEST(ProgramFiles, UserFoldersFollowTheXdgRules) {
    const QString passwdHome = PasswdHome();
    ASSERT_FALSE(passwdHome.isEmpty());
    const struct {
        const char* Home;
        const char* Config;
        QString Expected;
    } cases[] = {
        {"/h", "/abs/conf", "/abs/conf"},
        {"/h", "/abs/conf/", "/abs/conf"},
        {"/h", "rel/conf", "/h/.config"},
        {"/h", "", "/h/.config"},
        {"/h", nullptr, "/h/.config"},
        {nullptr, nullptr, QDir::cleanPath(passwdHome + "/.config")},
        {"", "./conf", QDir::cleanPath(passwdHome + "/.config")},
        {"relative/home", nullptr, QDir::cleanPath(passwdHome + "/.config")},
    };
    for (const auto& c : cases) {
        const TEnvironment env({{"HOME", c.Home}, {"XDG_CONFIG_HOME", c.Config}});
        EXPECT_EQ(TProgramFiles::UserFolder("XDG_CONFIG_HOME", ".config"), c.Expected)
            << (c.Home ? c.Home : "(unset)") << " " << (c.Config ? c.Config : "(unset)");
    }
}

// A per-user folder that cannot be made is reported with the system's reason, not as a missing
// file later: under a file ("Not a directory"), and for a second user under a folder of the
// superuser ("Permission denied").
TEST(ProgramFiles, AFolderThatCannotBeMadeTellsWhy) {
    TTestDir dir;
    ASSERT_TRUE(QFile(dir.path("file")).open(QIODevice::WriteOnly));
    const TProgramPlaces places =
        TProgramFiles::PlacesFor(dir.path("bin/tessarin"), dir.path("file/c"), dir.path("d"));
    EXPECT_EQ(places.Problem,
              dir.path("file/c/tessarin") + ": " + QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_EQ(places.SettingsFile, dir.path("file/c/tessarin/tessarin.INI"));

    const TProgramPlaces good =
        TProgramFiles::PlacesFor(dir.path("bin/tessarin"), dir.path("c"), dir.path("d"));
    EXPECT_TRUE(good.Problem.isEmpty());

    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const int told = RunAsUser(kNobody, kNogroup, {}, [&] {
        const TProgramPlaces closed =
            TProgramFiles::PlacesFor(dir.path("bin/tessarin"), dir.path("closed"), dir.path("d"));
        return closed.Problem ==
                       dir.path("closed") + ": " + QString::fromLocal8Bit(std::strerror(EACCES))
                   ? 0
                   : 1;
    });
    EXPECT_EQ(told, 0);
}
