#include "editor/ControllerFixture.h"
#include "editor/DepthSaving.h"

// A person's whole road with the sample pair in a project tree (root/mono, root/TM,
// root/tsn): choose the pair in the folder dialog, paint a stroke, save, leave, continue later
// from the work-state file, then go on to the next pair with Page Down.
TEST_F(TControllerTest, OpenPaintSaveLeaveContinueAndStepOn) {
    const QString root = Dir.path("project") + "/";
    QDir().mkpath(root + "mono");
    QDir().mkpath(root + "TM");
    for (const char* n : {"bild01", "bild02"}) {
        ASSERT_TRUE(QFile::copy(TSN_SAMPLES "/mono.jpg", root + "mono/" + n + ".jpg"));
        ASSERT_TRUE(QFile::copy(TSN_SAMPLES "/depth.png", root + "TM/" + n + ".png"));
    }
    const QString depthFile = root + "TM/bild01.png";
    const QByteArray original = FileBytes(depthFile);

    // Open through the folder dialog: the mono image, the depth map, then the window's OK.
    Dialogs.FileNames = {root + "mono/bild01.jpg", depthFile};
    Host.FolderWindow.push_back([](TVerzeichnisSetup&) { return true; });
    Action("ActionEinzelOpen")->trigger();
    Dm->WorkOffQueue();
    ASSERT_FALSE(Dm->IsGlobalLock());
    EXPECT_EQ(Dm->Verzeichnis().EditTSNP(), root + "tsn/");
    EXPECT_TRUE(Action("ActionNextBild")->isEnabled());
    const Bitmap32 opened = Dm->Tiefenmap();

    // Editing state that must come back: tool, mask, measurement point.
    KonstTool(255);
    Dm->PinselData().SetSize(24);
    Dm->AktToolData()->SetName("Hell");
    Dm->SetChangedTMap(chstt_Tool);
    const TArrayOfArrayOfFloatPoint maskPolys = {
        {TFloatPoint{600, 500}, TFloatPoint{700, 500}, TFloatPoint{700, 600}}};
    Dm->MaskenList().NewItem("Vordergrund")->SetPolys(maskPolys);
    Dm->SetChangedTMap(chstt_Maske);
    TMesspunktData* mp2 = Dm->MesspunktList().Messpunkt(tmp_MP2);
    mp2->SetVisible(true);
    mp2->SetPosition(TFloatPoint{320, 240});

    // One stroke from (200, 300) to (300, 300), one undo step.
    std::vector<TPoint> centres;
    for (int x = 200; x <= 300; x += 6)
        centres.push_back(TPoint{x, 300});
    Stroke(centres);
    EXPECT_TRUE(Action("ActionUndo")->isEnabled());

    Action("ActionFileSave")->trigger();
    EXPECT_TRUE(Dm->ChangedTMap().Empty());
    const QStringList backups = Files(root + "tsn", "bild01_*.png");
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(FileBytes(root + "tsn/" + backups[0]), original);
    Bitmap32 saved;
    ASSERT_TRUE(LoadPictureFile(saved, depthFile));
    EXPECT_TRUE(saved.SamePixels(Dm->Tiefenmap()));
    // Changed only near the stroke: within the brush radius of the line.
    int changed = 0;
    for (int y = 0; y < saved.Height(); ++y)
        for (int x = 0; x < saved.Width(); ++x)
            if (saved.Pixel(x, y) != opened.Pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(x >= 200 - 13 && x <= 300 + 13 && y >= 300 - 13 && y <= 300 + 13)
                    << x << "," << y;
            }
    EXPECT_GT(changed, 1000);

    // Leave for the next pair: the state of bild01 is in its work-state file.
    Action("ActionNextBild")->trigger();
    Dm->WorkOffQueue();
    ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/bild02.png");
    EXPECT_FALSE(Action("ActionUndo")->isEnabled());
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(opened));
    EXPECT_FALSE(Dm->MesspunktList().Messpunkt(tmp_MP2)->Visible());

    // Continue later: a new program run opens bild01 from its work-state file.
    ASSERT_TRUE(Dm->CloseQuery(true));
    ASSERT_TRUE(Dm->SaveIniFile(SettingsFile(), false));
    Make();
    Dialogs.Asked.clear();
    ASSERT_TRUE(Dm->LoadDMap(root + "tsn/bild01.dmap"));
    Dm->WorkOffQueue();
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    ASSERT_EQ(Dm->Verzeichnis().StartTMapBild(), depthFile);
    EXPECT_TRUE(Dm->Tiefenmap().SamePixels(saved));
    ASSERT_NE(Dm->AktToolData(), nullptr);
    EXPECT_EQ(Dm->AktToolData()->Name(), "Hell");
    EXPECT_EQ(Dm->AktToolData()->FillWert(dfms_Einz), 255);
    EXPECT_EQ(Dm->PinselData().Size(), 24);
    const TMaskenData* mask = Dm->MaskenList().Masks(Dm->MaskenList().Count() - 1);
    EXPECT_EQ(mask->Name(), "Vordergrund");
    EXPECT_EQ(mask->Polys(), maskPolys);
    mp2 = Dm->MesspunktList().Messpunkt(tmp_MP2);
    EXPECT_TRUE(mp2->Visible());
    EXPECT_EQ(mp2->Position().X, 320);
    EXPECT_EQ(mp2->Tiefe(), RedOf(saved.Pixel(320, 240))) << "depths read again after opening";

    // Page Down goes on to the next pair; nothing was changed, so nothing is asked.
    ASSERT_TRUE(Action("ActionNextBild")->isEnabled());
    Action("ActionNextBild")->trigger();
    Dm->WorkOffQueue();
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(Dm->Verzeichnis().StartTMapBild(), root + "TM/bild02.png");
    EXPECT_EQ(Files(root + "tsn", "bild01_*.png").size(), 1);
}
