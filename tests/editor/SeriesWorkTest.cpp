#include "editor/ControllerFixture.h"
#include "editor/ProgramSettings.h"
#include "texts/Text.h"

namespace {

class TSeriesWorkTest : public TControllerTest {
protected:
    // The names of the masks of the list, in order.
    QStringList MaskNames() const {
        QStringList names;
        for (int i = 0; i < Dm->MaskenList().Count(); ++i)
            names << Dm->MaskenList().Masks(i)->Name();
        return names;
    }
    QStringList ToolNames() const {
        QStringList names;
        for (int i = 0; i < Dm->ToolList().Count(); ++i)
            names << Dm->ToolList().Tool(i)->Name();
        return names;
    }
    QString Dmap(const QString& root, const char* name) const {
        return root + "tsn/" + name + ".dmap";
    }
};

} // namespace

// Frame 1 gets a mask, a preset, a measurement point and auto-save settings. Page Down to frame
// 2, which has no work-state file: in series mode it starts from frame 1's state and its first
// save writes that state into its own file; without the mode it starts from the defaults.
// Frame 1's file is not touched by frame 2's work either way.
TEST_F(TSeriesWorkTest, SeriesModeCarriesTheWorkStateToAFrameWithoutItsOwnFile) {
    for (const bool series : {true, false}) {
        SCOPED_TRACE(series ? "series mode" : "defaults");
        QFile::remove(SettingsFile()); // a first start: nothing of the other run reopens
        Make();
        const QString root = Project(series ? "on" : "off", {"f1", "f2", "f3"});
        OpenProjectPair(root, "f1");
        ASSERT_FALSE(Dm->IsGlobalLock());
        // The settings file a program run always has: the defaults of the next pair.
        ASSERT_TRUE(Dm->SaveIniFile(SettingsFile(), false));
        const QStringList defaultMasks = MaskNames(), defaultTools = ToolNames();
        Dm->ProgramSettings().SeriesModeAction()->setChecked(series);

        const TArrayOfArrayOfFloatPoint polys = {
            {TFloatPoint{4, 4}, TFloatPoint{20, 4}, TFloatPoint{20, 18}}};
        Dm->MaskenList().NewItem("Vordergrund")->SetPolys(polys);
        Dm->SetChangedTMap(chstt_Maske);
        Dm->ToolList().New()->SetName("Hell");
        Dm->SetChangedTMap(chstt_Tool);
        TMesspunktData* mp2 = Dm->MesspunktList().Messpunkt(tmp_MP2);
        mp2->SetVisible(true);
        mp2->SetPosition(TFloatPoint{12, 9});
        Action("ActionAutoSave")->setChecked(true);
        Dm->SetAutoSaveTime(7 * 60);

        Action("ActionNextBild")->trigger();
        Dm->WorkOffQueue();
        ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/f2.png");
        // Leaving frame 1 wrote its mask and preset into its own file.
        ASSERT_TRUE(QFileInfo::exists(Dmap(root, "f1")));
        const QByteArray frame1 = FileBytes(Dmap(root, "f1"));
        EXPECT_FALSE(QFileInfo::exists(Dmap(root, "f2")));

        if (series) {
            EXPECT_EQ(MaskNames(), defaultMasks + QStringList{"Vordergrund"});
            EXPECT_EQ(Dm->MaskenList().Item()->Polys(), polys);
            EXPECT_EQ(ToolNames(), defaultTools + QStringList{"Hell"});
            EXPECT_TRUE(Dm->MesspunktList().Messpunkt(tmp_MP2)->Visible());
            EXPECT_TRUE(Action("ActionAutoSave")->isChecked());
            EXPECT_EQ(Dm->AutoSaveTime(), 7 * 60);
        } else {
            EXPECT_EQ(MaskNames(), defaultMasks);
            EXPECT_EQ(ToolNames(), defaultTools);
            EXPECT_FALSE(Dm->MesspunktList().Messpunkt(tmp_MP2)->Visible());
            EXPECT_FALSE(Action("ActionAutoSave")->isChecked());
        }
        // The state taken over is frame 2's work, not yet in a file of its own: pending, so the
        // save command is offered; the depth map itself is unchanged.
        EXPECT_EQ(Dm->ChangedTMap().Contains(chstt_Maske), series);
        EXPECT_FALSE(Dm->ChangedTMap().Contains(chgst_TMap));
        if (!series)
            Dm->SetChangedTMap(chstt_Tool); // something to save on the default state

        // Frame 2's first save writes its own work-state file; frame 1's stays as it was.
        Action("ActionFileSave")->trigger();
        ASSERT_TRUE(QFileInfo::exists(Dmap(root, "f2")));
        const QString frame2Depth =
            TIniFile(Dmap(root, "f2")).ReadString("Picture", "Depthmap", {});
        EXPECT_TRUE(frame2Depth.endsWith("f2.png")) << frame2Depth.toStdString();
        EXPECT_EQ(FileBytes(Dmap(root, "f2")).contains("Vordergrund"), series);
        EXPECT_EQ(FileBytes(Dmap(root, "f1")), frame1);

        // Back to frame 1: a pair with its own file opens from it, whatever the mode.
        Dm->MaskenList().NewItem("Nur auf Bild 2");
        Dm->SetChangedTMap(chstt_Maske);
        Action("ActionPrevBild")->trigger();
        Dm->WorkOffQueue();
        ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/f1.png");
        EXPECT_EQ(MaskNames(), defaultMasks + QStringList{"Vordergrund"});
    }
}

// The mode is the settings file's, not a work-state file's: it survives the next start, and
// opening a pair's file does not switch it.
TEST_F(TSeriesWorkTest, SeriesModeIsKeptInTheSettingsFileOnly) {
    const QString root = Project("p", {"f1", "f2"});
    OpenProjectPair(root, "f1");
    EXPECT_FALSE(Dm->ProgramSettings().SeriesMode());
    Dm->SetChangedTMap(chstt_Tool);
    Action("ActionFileSave")->trigger(); // f1.dmap written with the mode off
    ASSERT_TRUE(QFileInfo::exists(Dmap(root, "f1")));
    Dm->ProgramSettings().SeriesModeAction()->trigger();
    ASSERT_TRUE(Dm->ProgramSettings().SeriesMode());
    ASSERT_TRUE(Dm->LoadDMap(Dmap(root, "f1")));
    EXPECT_TRUE(Dm->ProgramSettings().SeriesMode());
    EXPECT_FALSE(TIniFile(Dmap(root, "f1")).ValueExists("Program", "SeriesMode"));

    ASSERT_TRUE(Dm->SaveIniFile(SettingsFile(), false));
    Make();
    EXPECT_TRUE(Dm->ProgramSettings().SeriesMode());
}

// File › Recent: work-state files opened or saved, newest first, ten at most, kept in the
// settings file; a file that is gone is removed with a message when chosen.
TEST_F(TSeriesWorkTest, RecentWorkStateFilesNewestFirstPersistedAndPrunedWhenGone) {
    QStringList names;
    for (int i = 1; i <= 12; ++i)
        names << QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString root = Project("p", names, 8, 6);
    for (const QString& n : names) {
        OpenProjectPair(root, n);
        Dm->SetChangedTMap(chstt_Tool);
        Action("ActionFileSave")->trigger();
    }
    const TRecentFiles& recent = Dm->ProgramSettings().RecentFiles();
    ASSERT_EQ(recent.Files().size(), TRecentFiles::kMaxCount);
    EXPECT_EQ(recent.Files().first(), root + "tsn/b12.dmap");
    EXPECT_EQ(recent.Files().last(), root + "tsn/b03.dmap");

    // Opening an older one puts it first, once.
    Dm->OpenRecentFile(root + "tsn/b05.dmap");
    Dm->WorkOffQueue();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b05.png");
    EXPECT_EQ(recent.Files().first(), root + "tsn/b05.dmap");
    EXPECT_EQ(recent.Files().count(root + "tsn/b05.dmap"), 1);
    EXPECT_EQ(recent.Files().size(), TRecentFiles::kMaxCount);

    // Kept in the settings file, read by the next start.
    const QStringList before = recent.Files();
    ASSERT_TRUE(Dm->SaveIniFile(SettingsFile(), false));
    EXPECT_FALSE(TIniFile(root + "tsn/b05.dmap").SectionExists("RecentFiles"));
    Make();
    EXPECT_EQ(Dm->ProgramSettings().RecentFiles().Files(), before);

    // A file that is gone: a message, out of the list, the open pair stays.
    const QString open = Dm->Verzeichnis().StartTMapBild();
    ASSERT_TRUE(QFile::remove(root + "tsn/b11.dmap"));
    Dialogs.Asked.clear();
    Dm->OpenRecentFile(root + "tsn/b11.dmap");
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_EQ(Dialogs.Asked[0], FormatText(t_RecentFileMissing, {root + "tsn/b11.dmap"}));
    EXPECT_FALSE(Dm->ProgramSettings().RecentFiles().Files().contains(root + "tsn/b11.dmap"));
    EXPECT_EQ(Dm->ProgramSettings().RecentFiles().Files().size(), TRecentFiles::kMaxCount - 1);
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), open);
}
