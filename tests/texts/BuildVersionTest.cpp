#include "ProgramFolder.h"

#include "base/BuildVersion.h"
#include "base/IniFile.h"
#include "texts/BuiltInLanguages.h"
#include "texts/IniHeader.h"
#include "texts/LanguageSelect.h"

// Every file the program writes names the build that wrote it: the project version and the
// commit, the same the about window and --version show. Settings and work-state files take the
// common header; the language files are written at every start.
TEST_F(TProgramFolderTest, EveryWrittenFileCarriesTheBuildsVersionAndCommit) {
    ASSERT_EQ(BuildVersion(), QStringLiteral(TSN_PROJECT_VERSION));
    ASSERT_EQ(BuildCommit(), QStringLiteral(TSN_PROJECT_COMMIT));
    ASSERT_FALSE(BuildCommit().isEmpty());
    EXPECT_EQ(VersionLine("tessarin"),
              QStringLiteral("tessarin " TSN_PROJECT_VERSION " (build " TSN_PROJECT_COMMIT ")"));

    TIniFile settings(File("tessarin.INI"));
    WriteIniHeader(settings, "Englisch");
    ASSERT_TRUE(settings.UpdateFile());
    ASSERT_TRUE(TLanguageSelect::WriteBuiltInFiles());
    for (const char* name : {"tessarin.INI", "tessarin_Deutsch.INI", "tessarin_Englisch.INI"}) {
        const TIniFile file(File(name));
        EXPECT_EQ(file.ReadString("Version", "Version", {}), BuildVersion()) << name;
        EXPECT_EQ(file.ReadString("Version", "Build", {}), BuildCommit()) << name;
        EXPECT_EQ(file.ReadString("Version", "Store", {}), QLatin1String(kStoreStamp)) << name;
    }
    // The written language files keep every text of the embedded ones.
    const TIniFile written(File("tessarin_Englisch.INI"));
    TIniFile embedded;
    embedded.LoadFromData(BuiltInLanguageData(TBuiltInLanguage::blEnglisch));
    EXPECT_EQ(written.ReadSection("Texte"), embedded.ReadSection("Texte"));
    EXPECT_EQ(written.ReadString("Texte", "t_Close", {}), QStringLiteral("Close"));
}
