/*
 * Checks the stereo modes through the command line. render --picture is run for every mode except
 * wiggle, at full and at half width, and each file is compared with RenderPairViews given a
 * TPairViewsRequest for that mode. The wiggle mode writes a GIF, which is read back with giflib to
 * check its frame count and size. render-folder names each output after the mono image and the
 * mode, keeps the outputs of earlier runs and skips those that are up to date.
 */
#include "cli/CliRunner.h"
#include "cli/PairFixtures.h"
#include "support/TempDir.h"
#include "views/PairViews.h"
#include "views/StereoMode.h"

#include <QDir>

#include <gtest/gtest.h>

#include <gif_lib.h>

namespace {

// Fills only mode, half width and views; the picture for the mode is read from the result's
// Anaglyph.
TPairViews Expected(const Bitmap32& mono, const Bitmap32& depth, TStereoMode mode, bool half,
                    bool views) {
    TPairViewsRequest request;
    request.Mode = mode;
    request.HalfWidth = half;
    request.Views = views;
    TPairViews out;
    RenderPairViews(mono, depth, request, out);
    return out;
}

// Frame count, screen size and the first two frames' sizes of a GIF file.
struct TGifFacts {
    // Frames stays -1 when the file cannot be opened or fully read, so a broken GIF fails the
    // frame-count checks.
    int Frames = -1, Width = 0, Height = 0;
    bool FramesFillTheScreen = false;
};

// DGifSlurp reads every frame into SavedImages; if it fails, only the defaults come back.
TGifFacts ReadGifFacts(const QString& file) {
    TGifFacts facts;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(file.toLocal8Bit().constData(), &code);
    if (!gif)
        return facts;
    if (DGifSlurp(gif) == GIF_OK) {
        facts.Frames = gif->ImageCount;
        facts.Width = gif->SWidth;
        facts.Height = gif->SHeight;
        facts.FramesFillTheScreen = true;
        // Stays true only if every frame's size equals the screen size, so a smaller frame placed
        // inside the screen fails.
        for (int i = 0; i < gif->ImageCount; ++i)
            facts.FramesFillTheScreen = facts.FramesFillTheScreen &&
                                        gif->SavedImages[i].ImageDesc.Width == gif->SWidth &&
                                        gif->SavedImages[i].ImageDesc.Height == gif->SHeight;
    }
    // Runs whether or not the read succeeded, since the handle was opened.
    DGifCloseFile(gif, &code);
    return facts;
}

} // namespace

TEST(StereoModesCli, RenderWritesThePictureOfEveryMode) {
    TTestDir dir;
    const Bitmap32 mono = SmallPhoto(14, 6, 3), depth = SmallDepth(14, 6, 3);
    Save(mono, dir.path("m.png"));
    Save(depth, dir.path("d.png"));
    // Wiggle is skipped because it goes to a .gif through --wiggle, not to --picture.
    for (int i = 0; i < kStereoModeCount; ++i) {
        const auto mode = TStereoMode(i);
        if (mode == stm_Wiggle)
            continue;
        for (bool half : {false, true}) {
            // The half flag becomes 0 or 1 in the name, so the two widths of one mode get separate
            // files.
            const QString out = dir.path(QStringLiteral("p%1%2.png").arg(i).arg(half));
            QStringList args{
                "render", dir.path("m.png"),       dir.path("d.png"), "--picture",     out,
                "--mode", StereoModeCliName(mode), "--png-level",     half ? "0" : "9"};
            if (half)
                args << "--half-width";
            const TCliRun run = RunCli(args);
            ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
            const Bitmap32 want = Expected(mono, depth, mode, half, false).Anaglyph;
            EXPECT_TRUE(Load(out).SamePixels(want)) << StereoModeCliName(mode).toStdString();
        }
    }
    // The side-by-side geometry survives the file: full width doubles the pair's width.
    EXPECT_EQ(
        Load(dir.path(QStringLiteral("p%1%2.png").arg(int(stm_SideBySide)).arg(false))).Width(),
        28);

    const TCliRun run =
        RunCli({"render", dir.path("m.png"), dir.path("d.png"), "--wiggle", dir.path("w.gif")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const TGifFacts gif = ReadGifFacts(dir.path("w.gif"));
    EXPECT_EQ(gif.Frames, 2);
    // The GIF keeps the pair's own 14x6 size.
    EXPECT_EQ(gif.Width, 14);
    EXPECT_EQ(gif.Height, 6);
    EXPECT_TRUE(gif.FramesFillTheScreen);
}

TEST(StereoModesCli, FolderOutputsAreNamedAfterTheMode) {
    TTestDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("mono") && QDir(dir.path()).mkpath("depth"));
    const Bitmap32 mono = SmallPhoto(10, 4, 1), depth = SmallDepth(10, 4, 1);
    Save(mono, dir.path("mono/p.png"));
    Save(depth, dir.path("depth/d.png"));
    const QStringList base{"render-folder", dir.path("mono"), dir.path("depth"), dir.path("out")};
    struct TCase {
        QStringList Extra;
        QStringList Files; // the outputs afterwards, all runs together
    };
    // The cases run in order on one output folder, so each expected list includes the files of the
    // earlier runs.
    const TCase cases[] = {
        {{"--mode", "green-magenta", "--wiggle"}, {"p_green-magenta.png", "p_wiggle.gif"}},
        {{"--mode", "wiggle"}, {"p_green-magenta.png", "p_wiggle.gif"}}, // up to date
        {{"--mode", "cross-eyed", "--half-width"},
         {"p_cross-eyed-half.png", "p_green-magenta.png", "p_wiggle.gif"}},
        {{}, {"p_anaglyph.png", "p_cross-eyed-half.png", "p_green-magenta.png", "p_wiggle.gif"}},
    };
    for (const TCase& c : cases) {
        const TCliRun run = RunCli(base + c.Extra);
        EXPECT_EQ(run.ExitCode, 0) << c.Extra.join(' ').toStdString() << run.Err.toStdString();
        EXPECT_EQ(QDir(dir.path("out")).entryList(QDir::Files, QDir::Name), c.Files)
            << c.Extra.join(' ').toStdString();
    }
    // Checked after all runs, so these also show that later runs did not overwrite these files.
    EXPECT_TRUE(
        Load(dir.path("out/p_green-magenta.png"))
            .SamePixels(Expected(mono, depth, stm_DuboisGreenMagenta, false, false).Anaglyph));
    EXPECT_TRUE(Load(dir.path("out/p_cross-eyed-half.png"))
                    .SamePixels(Expected(mono, depth, stm_CrossEyed, true, false).Anaglyph));
    const TGifFacts gif = ReadGifFacts(dir.path("out/p_wiggle.gif"));
    EXPECT_EQ(gif.Frames, 2);
    // The folder's pair is 10 wide.
    EXPECT_EQ(gif.Width, 10);
    // The first frame is the left view (its colours are few enough for an exact palette).
    EXPECT_TRUE(Load(dir.path("out/p_wiggle.gif"))
                    .SamePixels(Expected(mono, depth, stm_LeftView, false, false).Anaglyph));
}
