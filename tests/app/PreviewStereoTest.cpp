/*
 * Tests TPreviewStereo, which adds a mode bar to TFormPreview and chooses which of TPreviewMaker's
 * pictures the view shows. The fixture builds a 120 by 8 pair whose columns all differ and whose
 * right half lies in front, generates the stereo pictures, and counts the update requests
 * TPreviewStereo makes through its callback. Choose changes the mode through the bar and then
 * regenerates the pictures itself, because the callback only counts. The last two tests start the
 * whole program to check that the mode, half width and wiggle rate survive the settings file and
 * that the preview's caption names the mode.
 */
#include "app/PreviewStereo.h"
#include "app/FormPreview.h"
#include "app/PreviewModeBar.h"
#include "base/Colour.h"
#include "base/IniFile.h"
#include "editor/StereoModeText.h"
#include "texts/Text.h"
#include "views/PreviewMaker.h"

#include "ProgramFixture.h"
#include "WindowShots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Side by side pictures are 2 * W = 240 wide; half width brings them back to 120.
constexpr int W = 120, H = 8;

// A shown preview with its stereo modes over a small pair whose views differ: every column has
// its own colour and the right half of the picture lies in front.
class PreviewStereo : public ::testing::Test {
protected:
    void SetUp() override {
        mono.SetSize(W, H);
        depth.SetSize(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                mono.SetPixel(
                    x, y,
                    Color32(std::uint8_t(x * 2), std::uint8_t(255 - x * 2), std::uint8_t(y * 30)));
                depth.SetPixel(x, y, DepthGrey(x < W / 2 ? 0 : 255));
            }
        // The maker writes its anaglyph into the fixture's bitmap, so tests can compare it by
        // address.
        maker.SetBitmaps(&mono, &depth, &anaglyph);
        maker.GenerateStereoscopicImages();
        // The callback only counts requests; TPreviewStereo becomes a child of the window and is
        // deleted with it.
        stereo = new TPreviewStereo(preview, maker, anaglyph, [this] { ++updates; });
        preview.resize(600, 200);
        preview.show();
        // The wiggle only runs while the window is shown, and grabbing the view needs an exposed
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }
    // Chooses a mode as the person does and runs the update it asked for.
    void Choose(TStereoMode mode, bool halfWidth = false) {
        const int before = updates;
        // The check box is set first: when the mode is already current, only a changed check box
        // makes the update that EXPECT_GT requires, as in Choose(c.Mode, true).
        stereo->Bar().CheckBoxHalbeBreite()->setChecked(halfWidth);
        stereo->Bar().ComboBoxStereoMode()->setCurrentIndex(int(mode));
        EXPECT_GT(updates, before);
        EXPECT_EQ(maker.StereoMode(), mode);
        // The pictures are rebuilt here, because the counting callback leaves the maker's output
        // untouched.
        maker.GenerateStereoscopicImages();
    }
    QImage ViewShot() { return preview.ImgView()->grab().toImage(); }

    Bitmap32 mono, depth, anaglyph;
    TPreviewMaker maker;
    TFormPreview preview;
    TPreviewStereo* stereo = nullptr; // a child of the window
    int updates = 0;
};

} // namespace

TEST_F(PreviewStereo, EachModeShowsItsPictureOfTheViews) {
    // Red-cyan is the starting mode and shows the anaglyph bitmap itself.
    EXPECT_EQ(stereo->Shown(), &anaglyph);
    // A copy is kept because later anaglyph modes overwrite the same bitmap.
    const Bitmap32 redCyan = anaglyph;
    const QImage redCyanShot = ViewShot();

    Choose(stm_LeftView);
    const Bitmap32 left = *stereo->Shown();
    Choose(stm_RightView);
    const Bitmap32 right = *stereo->Shown();
    ASSERT_EQ(left.Width(), W);
    ASSERT_FALSE(left.SamePixels(right)) << "the pair must give two different views";
    EXPECT_NE(ViewShot(), redCyanShot);

    Choose(stm_DuboisGreenMagenta);
    // Every anaglyph mode reuses the one bitmap; returning to red-cyan must give the earlier
    // pixels exactly.
    EXPECT_EQ(stereo->Shown(), &anaglyph);
    EXPECT_FALSE(anaglyph.SamePixels(redCyan));
    Choose(stm_DuboisRedCyan);
    EXPECT_TRUE(anaglyph.SamePixels(redCyan));

    const struct {
        TStereoMode Mode;
        const Bitmap32& First;
        const Bitmap32& Second;
    } sideBySide[] = {{stm_SideBySide, left, right}, {stm_CrossEyed, right, left}};
    for (const auto& c : sideBySide) {
        SCOPED_TRACE(StereoModeIdent(c.Mode).toStdString());
        Choose(c.Mode);
        const Bitmap32& shown = *stereo->Shown();
        ASSERT_EQ(shown.Width(), 2 * W);
        EXPECT_EQ(preview.ImgView()->ImageSize(), QSize(2 * W, H));
        // Every third row and seventh column are sampled in both halves, checking the left half
        // against First and the right half, offset by W, against Second.
        for (int y = 0; y < H; y += 3)
            for (int x = 0; x < W; x += 7) {
                EXPECT_EQ(shown.Pixel(x, y), c.First.Pixel(x, y)) << x << "," << y;
                EXPECT_EQ(shown.Pixel(W + x, y), c.Second.Pixel(x, y)) << x << "," << y;
            }
        Choose(c.Mode, true);
        EXPECT_EQ(stereo->Shown()->Width(), W);
    }
    // Zoom and centre make the screenshot show the small picture large.
    preview.ImgView()->SetScale(4);
    preview.ImgView()->CentreOn(QPointF(W / 2.0, H / 2.0));
    EXPECT_TRUE(SaveWindowShot(preview, QStringLiteral("preview-crosseyed-half"), true));
}

// The mode bar is one slim row above the picture; the picture takes the rest of the window.
TEST_F(PreviewStereo, ModeBarIsOneRowAndThePictureTakesTheRest) {
    for (const QSize size : {QSize(800, 600), QSize(1200, 900), QSize(640, 400)}) {
        preview.resize(size);
        QApplication::processEvents();
        const TPreviewModeBar& bar = stereo->Bar();
        // The bar may be at most 8 px taller than its tallest control, sits at the top, and the
        // picture starts within 8 px below it and reaches the window's last row.
        const int row = std::max({bar.ComboBoxStereoMode()->sizeHint().height(),
                                  bar.SpinEditWiggleRate()->sizeHint().height(),
                                  bar.CheckBoxHalbeBreite()->sizeHint().height()});
        EXPECT_LE(bar.height(), row + 8) << size.width() << "x" << size.height();
        EXPECT_EQ(bar.geometry().top(), 0);
        EXPECT_LE(preview.ImgView()->geometry().top(), bar.geometry().bottom() + 1 + 8);
        EXPECT_EQ(preview.ImgView()->geometry().bottom(), preview.height() - 1);
        if (size == QSize(800, 600)) {
            // At 800 by 600 the picture keeps at least 510 px, 85 % of the height.
            EXPECT_GE(preview.ImgView()->height(), 600 * 85 / 100);
        }
    }
}

TEST_F(PreviewStereo, WiggleAlternatesTheViewsWhileShownAndChosen) {
    Choose(stm_LeftView);
    const Bitmap32 left = *stereo->Shown();
    Choose(stm_RightView);
    const Bitmap32 right = *stereo->Shown();
    EXPECT_FALSE(stereo->WiggleRunning());

    // Zoom and centre are set before the wiggle starts, so each frame can be checked against them.
    preview.ImgView()->SetScale(3);
    preview.ImgView()->CentreOn(QPointF(40, 4));
    Choose(stm_Wiggle);
    EXPECT_TRUE(stereo->WiggleRunning());
    // The interval is 1000 ms divided by the rate; a rate of 10 gives 100 ms.
    EXPECT_EQ(stereo->WiggleInterval(), 1000 / kWiggleRateDefault);
    // The wiggle starts on the left view and each tick swaps to the other.
    for (const Bitmap32* expected : {&left, &right, &left, &right}) {
        ASSERT_TRUE(stereo->Shown()->SamePixels(*expected));
        // Every frame keeps the zoom and place of the one before.
        EXPECT_DOUBLE_EQ(preview.ImgView()->Scale(), 3);
        EXPECT_EQ(preview.ImgView()->CentreImagePoint(), QPointF(40, 4));
        stereo->WiggleTick();
    }
    EXPECT_TRUE(SaveWindowShot(preview, QStringLiteral("preview-wiggle"), true));

    stereo->Bar().SpinEditWiggleRate()->setValue(10);
    EXPECT_EQ(stereo->WiggleInterval(), 100);
    // Hiding the window stops the timer and showing it again restarts it while the wiggle is still
    // chosen.
    preview.hide();
    EXPECT_FALSE(stereo->WiggleRunning());
    preview.show();
    EXPECT_TRUE(stereo->WiggleRunning());

    Choose(stm_DuboisAmberBlue);
    EXPECT_FALSE(stereo->WiggleRunning());
    // Once another mode is chosen, a stray tick must not replace the anaglyph shown.
    stereo->WiggleTick(); // a late tick changes nothing
    EXPECT_EQ(stereo->Shown(), &anaglyph);
}

TEST_F(PreviewStereo, StateReadFromAFileIsCheckedAndApplied) {
    // Unknown modes fall back to stm_DuboisRedCyan; a rate of 0 gives the 1000 ms of rate 1, and
    // 100000 gives the interval of kWiggleRateMax.
    const struct {
        const char* Mode;
        const char* Rate;
        TStereoMode Expected;
        int Interval;
    } cases[] = {
        {"stm_Wiggle", "10", stm_Wiggle, 100},
        {"stm_CrossEyed", "0", stm_CrossEyed, 1000},
        {"stm_NoSuchMode", "100000", stm_DuboisRedCyan, 1000 / kWiggleRateMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        TIniFile ini;
        ini.WriteString(QStringLiteral("FormPreview"), QStringLiteral("StereoMode"),
                        QString::fromLatin1(c.Mode));
        ini.WriteString(QStringLiteral("FormPreview"), QStringLiteral("WiggleRate"),
                        QString::fromLatin1(c.Rate));
        stereo->ReadState(ini);
        EXPECT_EQ(maker.StereoMode(), c.Expected);
        EXPECT_EQ(stereo->Bar().ComboBoxStereoMode()->currentIndex(), int(c.Expected));
        EXPECT_EQ(stereo->WiggleInterval(), c.Interval);
        // The timer runs only when the mode read is stm_Wiggle.
        EXPECT_EQ(stereo->WiggleRunning(), c.Expected == stm_Wiggle);
    }
}

using PreviewStereoProgram = TProgramTest;

TEST_F(PreviewStereoProgram, ModeWidthAndRateSurviveTheSettingsFile) {
    Start();
    auto* bar = Program->Preview().findChild<TPreviewModeBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Mode(), stm_DuboisRedCyan);
    // The open sample pair: one preview update builds the new mode's picture over the pair.
    const int w = Dm().Tiefenmap().Width(), h = Dm().Tiefenmap().Height();
    ASSERT_GT(w, 0);
    bar->ComboBoxStereoMode()->setCurrentIndex(int(stm_SideBySide));
    // The choice only queues the preview update; WorkOffQueue runs it before the sizes are
    // checked.
    Dm().WorkOffQueue();
    EXPECT_EQ(Program->Preview().ImgView()->ImageSize(), QSize(2 * w, h));
    EXPECT_EQ(Dm().PreviewMaker().PictureArea(), (TRect{0, 0, 2 * w, h}));
    bar->CheckBoxHalbeBreite()->setChecked(true);
    bar->SpinEditWiggleRate()->setValue(12);
    bar->ComboBoxStereoMode()->setCurrentIndex(int(stm_CrossEyed));
    Dm().WorkOffQueue();
    EXPECT_EQ(Dm().PreviewMaker().StereoMode(), stm_CrossEyed);
    // Closing writes the settings file, which stores the mode by its ident string.
    ASSERT_TRUE(Close());
    EXPECT_EQ(TIniFile(SettingsFile())
                  .ReadString(QStringLiteral("FormPreview"), QStringLiteral("StereoMode"), {}),
              QStringLiteral("stm_CrossEyed"));

    // The second start reads the file back into both the bar and the maker.
    Start();
    bar = Program->Preview().findChild<TPreviewModeBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Mode(), stm_CrossEyed);
    EXPECT_TRUE(bar->HalfWidth());
    EXPECT_EQ(bar->WiggleRate(), 12);
    EXPECT_EQ(Dm().PreviewMaker().StereoMode(), stm_CrossEyed);
    EXPECT_TRUE(Dm().PreviewMaker().HalfWidth());
}

// The preview's caption names the mode it shows, in the language shown, with the pair.
TEST_F(PreviewStereoProgram, CaptionNamesTheModeShown) {
    Start();
    auto* bar = Program->Preview().findChild<TPreviewModeBar*>();
    ASSERT_NE(bar, nullptr);
    const QString mono = QFileInfo(Dm().Verzeichnis().StartMonoBild()).fileName();
    const QString depth = QFileInfo(Dm().Verzeichnis().StartTMapBild()).fileName();
    const QString w = QString::number(Dm().Tiefenmap().Width());
    const QString h = QString::number(Dm().Tiefenmap().Height());
    // In the starting mode the caption uses the form without a mode: file names of the two
    // pictures, then width and height.
    EXPECT_EQ(Program->Preview().windowTitle(),
              FormatText(t_FormPreviewCaption, {mono, depth, w, h}));
    // Each mode change is followed by WorkOffQueue so the caption is updated, now with the mode's
    // text first.
    for (const TStereoMode mode : {stm_SideBySide, stm_Wiggle, stm_DuboisGreenMagenta}) {
        bar->ComboBoxStereoMode()->setCurrentIndex(int(mode));
        Dm().WorkOffQueue();
        EXPECT_EQ(
            Program->Preview().windowTitle(),
            FormatText(t_FormPreviewCaptionMode, {Txt(StereoModeTextKey(mode)), mono, depth, w, h}))
            << int(mode);
    }
}
