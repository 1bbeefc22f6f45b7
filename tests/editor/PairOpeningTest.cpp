#include "editor/ControllerFixture.h"
#include "editor/ToolDispatch.h"
#include "texts/Text.h"
#include "views/Topomap.h"

namespace {

using TPairOpeningTest = TControllerTest;

} // namespace

TEST_F(TPairOpeningTest, OpensPairInProgressStepsWithAnEmptyHistory) {
    const QString root = Project("p", {"a", "b"});
    Host.Progress.clear();
    OpenProjectPair(root, "a");

    std::vector<int> shown;
    for (const auto& [value, visible] : Host.Progress)
        if (visible)
            shown.push_back(value);
    EXPECT_EQ(shown, (std::vector<int>{0, 20, 30, 40, 50, 70, 80, 90, 100}));
    ASSERT_FALSE(Host.Progress.empty());
    EXPECT_FALSE(Host.Progress.back().second) << "the progress bar is hidden at the end";

    EXPECT_TRUE(Host.ViewVisible);
    EXPECT_TRUE(SameAsFile(Dm->Tiefenmap(), root + "TM/a.png"));
    EXPECT_TRUE(SameAsFile(Dm->Monobild(), root + "mono/a.png"));
    EXPECT_TRUE(Dm->ChangedTMap().Empty());
    EXPECT_EQ(Dm->SaveStatus(), savst_None);
    EXPECT_FALSE(Action("ActionUndo")->isEnabled());
    EXPECT_FALSE(Action("ActionFileSave")->isEnabled());
    EXPECT_TRUE(Action("ActionFileSaveAs")->isEnabled());
    EXPECT_EQ(Host.MainCaption,
              FormatText(t_FormMainCaption, {"1", "2", root + "TM/a.png", "40", "30"}));
    // The queued preview and contour lines were worked off over the whole pair.
    EXPECT_EQ(Dm->Anaglyphe().Width(), 40);
    EXPECT_EQ(Dm->Topomap().Width(), 40);
    EXPECT_EQ(Dm->SobelBitmap().Width(), 40);
    EXPECT_EQ(Dm->OverlayMask().Bitmap().Width(), 40);
}

TEST_F(TPairOpeningTest, SizeMismatchIsRefusedAndLeavesNoPair) {
    const QString root = Project("p", {"a"});
    ASSERT_TRUE(SavePictureFile(Picture(41, 30, 1, false), root + "mono/wide.png"));
    Open(root + "mono/wide.png", root + "TM/a.png");
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_EQ(Dialogs.Asked[0],
              FormatText(t_ErrorSize, {"wide.png", "41", "30", "a.png", "40", "30"}));
    EXPECT_FALSE(Host.ViewVisible);
    EXPECT_TRUE(Dm->Tiefenmap().Empty());
    EXPECT_TRUE(Dm->Monobild().Empty());
    EXPECT_TRUE(Dm->IsGlobalLock());
    EXPECT_FALSE(Action("ActionFileSaveAs")->isEnabled());
}

TEST_F(TPairOpeningTest, UndecodableFileIsRefusedAndTheOpenPairStays) {
    const QString root = Project("p", {"a"});
    QFile broken(root + "TM/broken.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\n not a picture");
    broken.close();

    // With no pair open before, nothing is shown.
    Open(root + "mono/a.png", root + "TM/broken.png");
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_TRUE(Dialogs.Asked[0].contains("broken.png"));
    EXPECT_TRUE(Dm->IsGlobalLock());
    EXPECT_FALSE(Host.ViewVisible);

    // With a pair open, it stays open under its own files, with its state: the close query
    // every way to another pair starts with has written its masks.
    OpenProjectPair(root, "a");
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    ASSERT_TRUE(Dm->CloseQuery(false));
    Open(root + "mono/a.png", root + "TM/broken.png");
    ASSERT_EQ(Dialogs.Asked.size(), 2);
    EXPECT_TRUE(Host.ViewVisible);
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/a.png");
    EXPECT_TRUE(SameAsFile(Dm->Tiefenmap(), root + "TM/a.png"));
    EXPECT_TRUE(MaskNames(*Dm).contains("Tor"));
}

// Every kind of refusal takes one path: the pair open before stays open, or no pair is open;
// nothing of the refused pair (its names, its work-state file) is kept, acted on or written.
TEST_F(TPairOpeningTest, RefusedPairLeavesTheOpenPairOrNoneAndWritesNothing) {
    enum TRoute { rtNoPairBefore, rtNextPair, rtWorkStateFile };
    const struct {
        bool SizeMismatch;
        TRoute Route;
    } cases[] = {{true, rtNoPairBefore}, {false, rtNoPairBefore}, {true, rtNextPair},
                 {false, rtNextPair},    {true, rtWorkStateFile}, {false, rtWorkStateFile}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        Make();
        const QString root = Project(QStringLiteral("r%1").arg(n++), {"a", "b"});
        // b has a work-state file of its own, then becomes unopenable.
        OpenProjectPair(root, "b");
        Dm->MaskenList().NewItem("Fremd");
        Dm->SetChangedTMap(chstt_Maske);
        Action("ActionFileSave")->trigger();
        ASSERT_TRUE(Dm->CloseQuery(true));
        if (c.SizeMismatch) {
            ASSERT_TRUE(SavePictureFile(Picture(41, 30, 2, false), root + "mono/b.png"));
        } else {
            QFile broken(root + "TM/b.png");
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
            broken.write("\x89PNG\r\n\x1a\n not a picture");
        }
        const QByteArray dmap = FileBytes(root + "tsn/b.dmap");
        const QByteArray depth = FileBytes(root + "TM/b.png");
        Make();
        Dialogs.Asked.clear();

        if (c.Route == rtNoPairBefore) {
            OpenProjectPair(root, "b");
        } else {
            OpenProjectPair(root, "a");
            Dm->BatchData().SetBatchTemplate({"echo vorher"});
            if (c.Route == rtNextPair)
                Action("ActionNextBild")->trigger();
            else
                Dm->LoadDMap(root + "tsn/b.dmap");
            Dm->WorkOffQueue();
        }
        ASSERT_EQ(Dialogs.Asked.size(), 1);
        EXPECT_TRUE(Dialogs.Asked[0].contains("b.png"));
        EXPECT_FALSE(MaskNames(*Dm).contains("Fremd")) << "the refused pair's state stays";
        EXPECT_FALSE(Host.MainCaption.contains("b.png"));
        if (c.Route == rtNoPairBefore) {
            EXPECT_TRUE(Dm->IsGlobalLock());
            EXPECT_FALSE(Host.ViewVisible);
            EXPECT_TRUE(Dm->Verzeichnis().StartTMapBild().isEmpty());
            EXPECT_TRUE(Dm->Verzeichnis().StartMonoBild().isEmpty());
            // A brush press has nothing to paint on and marks nothing.
            Dm->SetAktTool(ttool_Pinsel);
            const TViewport vp{1.0, QPointF(0, 0)};
            Dm->ToolDispatch().ImageMouseDown(
                TImageMouse{QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {}}, vp);
            Dm->ToolDispatch().ImageMouseUp(
                TImageMouse{QPointF(5, 5), Qt::LeftButton, Qt::NoButton, {}}, vp);
            Dm->WorkOffQueue();
            EXPECT_TRUE(Dm->ChangedTMap().Empty());
            // A mask made now has no pair whose work-state file it could be written to.
            Dm->MaskenList().NewItem("Ohne Paar");
            Dm->SetChangedTMap(chstt_Maske);
            Action("ActionFileSave")->trigger();
            Dialogs.Asked = Dialogs.Asked.mid(0, 1);
        } else {
            EXPECT_TRUE(Host.ViewVisible);
            EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/a.png");
            EXPECT_TRUE(SameAsFile(Dm->Tiefenmap(), root + "TM/a.png"));
            EXPECT_TRUE(Dm->ChangedTMap().Empty());
            EXPECT_EQ(Dm->BatchData().BatchTemplate(), QStringList{"echo vorher"});
        }
        EXPECT_TRUE(Dm->CloseQuery(true));
        EXPECT_EQ(Dialogs.Asked.size(), 1) << "leaving asks nothing";
        EXPECT_TRUE(FileBytes(root + "tsn/b.dmap") == dmap) << "its work-state file was written";
        EXPECT_TRUE(FileBytes(root + "TM/b.png") == depth) << "its depth map was written";
        EXPECT_EQ(QDir(root + "tsn").entryList(QDir::Files | QDir::Hidden), QStringList{"b.dmap"})
            << "no backup, no other work-state file";
    }
}

TEST_F(TPairOpeningTest, TheUndecodableFileOfThePairIsNamed) {
    // Both files decode at once; the message names the one that failed, the depth map when
    // both did.
    const QString root = Project("p", {"a"});
    for (const char* name : {"mono/bad-mono.png", "TM/bad-depth.png"}) {
        QFile broken(root + name);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG\r\n\x1a\n not a picture");
    }
    struct TCase {
        const char* Mono;
        const char* Depth;
        const char* Named;
    };
    const TCase cases[] = {{"mono/bad-mono.png", "TM/a.png", "bad-mono.png"},
                           {"mono/a.png", "TM/bad-depth.png", "bad-depth.png"},
                           {"mono/bad-mono.png", "TM/bad-depth.png", "bad-depth.png"}};
    for (const TCase& c : cases) {
        Dialogs.Asked.clear();
        Open(root + c.Mono, root + c.Depth);
        ASSERT_EQ(Dialogs.Asked.size(), 1) << c.Mono << " " << c.Depth;
        EXPECT_TRUE(Dialogs.Asked[0].contains(c.Named)) << Dialogs.Asked[0].toStdString();
        EXPECT_TRUE(Dm->IsGlobalLock());
    }
}

TEST_F(TPairOpeningTest, SteppingNeedsTheSamePositionInBothLists) {
    const struct {
        int Mono, TMap, Pos, MonoPos;
        bool Prev, Next;
    } cases[] = {
        {10, 12, 0, 0, false, false}, // fewer mono images than depth maps
        {10, 12, 5, 5, false, false}, {12, 10, 0, 0, false, true},  {12, 10, 9, 9, true, false},
        {12, 10, 4, 4, true, true},   {12, 10, 4, 6, false, false}, // the mono image chosen from
                                                                    // elsewhere in its list
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString root = Dir.path(QStringLiteral("s%1").arg(n++)) + "/";
        QDir().mkpath(root + "mono");
        QDir().mkpath(root + "TM");
        for (int i = 0; i < c.Mono; ++i)
            ASSERT_TRUE(
                SavePictureFile(Picture(8, 6, i, false),
                                root + QStringLiteral("mono/m%1.png").arg(i, 2, 10, QChar('0'))));
        for (int i = 0; i < c.TMap; ++i)
            ASSERT_TRUE(
                SavePictureFile(Picture(8, 6, i, true),
                                root + QStringLiteral("TM/d%1.png").arg(i, 2, 10, QChar('0'))));
        Open(root + QStringLiteral("mono/m%1.png").arg(c.MonoPos, 2, 10, QChar('0')),
             root + QStringLiteral("TM/d%1.png").arg(c.Pos, 2, 10, QChar('0')));
        EXPECT_EQ(Action("ActionPrevBild")->isEnabled(), c.Prev) << n;
        EXPECT_EQ(Action("ActionNextBild")->isEnabled(), c.Next) << n;
    }
}

TEST_F(TPairOpeningTest, NextAndPreviousOpenTheNeighbouringPair) {
    const QString root = Project("p", {"a", "b", "c"});
    OpenProjectPair(root, "a");
    Action("ActionNextBild")->trigger();
    Dm->WorkOffQueue();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b.png");
    EXPECT_EQ(Dm->Verzeichnis().StartMonoBild(), root + "mono/b.png");
    EXPECT_TRUE(SameAsFile(Dm->Tiefenmap(), root + "TM/b.png"));
    Action("ActionPrevBild")->trigger();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/a.png");
    EXPECT_FALSE(Action("ActionPrevBild")->isEnabled());
}

TEST_F(TPairOpeningTest, SaveQuestionNoDropsDepthEditsButWritesMaskChanges) {
    const QString root = Project("p", {"a", "b"});
    const QByteArray before = FileBytes(root + "TM/a.png");
    OpenProjectPair(root, "a");
    KonstTool(250);
    Stroke({TPoint{10, 10}});
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);

    Dialogs.Answers = {TMsgButton::mbNo};
    Action("ActionNextBild")->trigger();
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_EQ(Dialogs.Asked[0], Txt(t_TiefenMapSaveQuest));
    EXPECT_EQ(FileBytes(root + "TM/a.png"), before) << "the depth edits were dropped";
    EXPECT_TRUE(Files(root + "tsn", "a_*.png").isEmpty()) << "no backup without a save";
    TIniFile dmap(root + "tsn/a.dmap");
    ASSERT_TRUE(dmap.WasLoaded());
    EXPECT_EQ(dmap.ReadString("Masken_Mask_1", "Name", {}), "Tor");
    // The next pair starts from the defaults, not from the masks of the pair before.
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b.png");
    EXPECT_FALSE(MaskNames(*Dm).contains("Tor"));
    EXPECT_FALSE(Action("ActionUndo")->isEnabled());
}

TEST_F(TPairOpeningTest, SaveQuestionCancelKeepsThePairAndItsPendingEdits) {
    const QString root = Project("p", {"a", "b"});
    OpenProjectPair(root, "a");
    KonstTool(250);
    Stroke({TPoint{10, 10}});
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);

    Dialogs.Answers = {TMsgButton::mbCancel};
    Action("ActionNextBild")->trigger();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/a.png");
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap));
    EXPECT_FALSE(Dm->ChangedTMap().Contains(chstt_Maske));
    EXPECT_TRUE(QFile::exists(root + "tsn/a.dmap")) << "mask changes are written anyway";
    EXPECT_TRUE(MaskNames(*Dm).contains("Tor"));
}

TEST_F(TPairOpeningTest, CancelledFolderDialogBringsThePairBackWithItsOwnState) {
    const QString root = Project("p", {"a"});
    OpenProjectPair(root, "a");
    Dm->MaskenList().NewItem("Tor");
    Dm->SetChangedTMap(chstt_Maske);
    // The close query writes the masks and loads the defaults; the person then cancels.
    Action("ActionEinzelOpen")->trigger();
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/a.png");
    EXPECT_TRUE(MaskNames(*Dm).contains("Tor"))
        << "editing goes on with the pair's masks, not with the defaults";
    EXPECT_TRUE(Host.ViewVisible);
}

TEST_F(TPairOpeningTest, FolderDialogOpensTheChosenPairAndRemembersTheFolders) {
    const QString root = Project("p", {"a", "b"});
    Dialogs.FileNames = {root + "mono/b.png", root + "TM/b.png"};
    Host.FolderWindow.push_back([](TVerzeichnisSetup&) { return true; });
    Action("ActionEinzelOpen")->trigger();
    Dm->WorkOffQueue();
    EXPECT_EQ(Host.FolderWindowShown, 1);
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/b.png");
    EXPECT_EQ(Dm->Verzeichnis().EditTSNP(), root + "tsn/");
    EXPECT_TRUE(SameAsFile(Dm->Tiefenmap(), root + "TM/b.png"));
    TIniFile settings(SettingsFile());
    EXPECT_EQ(settings.ReadString("Picture", "Depthmap", {}), "TM/b.png");
    EXPECT_FALSE(settings.SectionExists("Masken")) << "the lists are not written here";
}

// The contour lines are worked out while the mono picture decodes, with the lines set then; a
// pair whose own work-state file sets other lines has them worked out anew. Either way the map
// is the one the depth map and the lines in force give.
// The status picture is made cleared beside the decode and taken in with the pair; the
// bitmap object keeps its way of being drawn.
TEST_F(TPairOpeningTest, TheStatusPictureStartsClearWithEveryPair) {
    const QString root = Project("p", {"a", "b"});
    OpenProjectPair(root, "a");
    Dm->WorkOffQueue();
    Bitmap32& status = Dm->StatusBitmap();
    status.FillRect(status.BoundsRect(), 0xFF00FF00u);
    OpenProjectPair(root, "b");
    Dm->WorkOffQueue();
    const Bitmap32& depth = Dm->Tiefenmap();
    ASSERT_EQ(status.Width(), depth.Width());
    ASSERT_EQ(status.Height(), depth.Height());
    EXPECT_TRUE(status.SamePixels(Bitmap32(depth.Width(), depth.Height(), 0)));
    EXPECT_EQ(status.MasterAlpha(), 127);
    EXPECT_EQ(status.DrawMode(), TDrawMode::dmBlend);
}

TEST_F(TPairOpeningTest, TheTopographicMapFollowsTheLinesInForce) {
    const QString root = Project("p", {"a", "b", "c"});
    const auto expected = [this](int divisor) {
        Bitmap32 topo(Dm->Tiefenmap().Width(), Dm->Tiefenmap().Height(), 0);
        ProcessTopmap(Dm->Tiefenmap(), topo, divisor, topo.BoundsRect());
        return topo;
    };
    OpenProjectPair(root, "a");
    Dm->WorkOffQueue();
    EXPECT_TRUE(Dm->Topomap().SamePixels(expected(Dm->FrameEbeneTopo().Divisor())));

    // b's own file keeps 5 lines (divisor 51); c is opened with 40 lines set beforehand.
    Dm->FrameEbeneTopo().SetLines(5);
    ASSERT_TRUE(Dm->SaveIniFile(root + "tsn/b.dmap", true));
    Dm->FrameEbeneTopo().SetLines(40);
    Dm->WorkOffQueue();
    OpenProjectPair(root, "b");
    Dm->WorkOffQueue();
    ASSERT_EQ(Dm->FrameEbeneTopo().Divisor(), 51);
    EXPECT_TRUE(Dm->Topomap().SamePixels(expected(51)));

    Dm->FrameEbeneTopo().SetLines(40);
    Dm->WorkOffQueue();
    OpenProjectPair(root, "c");
    Dm->WorkOffQueue();
    ASSERT_EQ(Dm->FrameEbeneTopo().Divisor(), TopoDivisor(40));
    EXPECT_TRUE(Dm->Topomap().SamePixels(expected(TopoDivisor(40))));
    EXPECT_TRUE(SameAsFile(Dm->Tiefenmap(), root + "TM/c.png"));
}
