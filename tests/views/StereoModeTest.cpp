/*
 * Checks each anaglyph mode in kDefinitions against its reference Definition, on fixed colours and
 * on noise. Both AnaglyphPixel and every row kernel of the mode are held to it. Further tests
 * check that ProcessAnaglyph in a mode clips the area and skips holes. Mode names must round-trip
 * through an ini file and through command-line names.
 */
#include "views/StereoMode.h"
#include "views/Anaglyph.h"

#include "AnaglyphDefinition.h"
#include "ViewsFixtures.h"
#include "base/IniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

// Every pairing of white, black, mid grey and the three primaries is tried as left and right.
TEST(StereoMode, ColourModesFollowTheirMatrices) {
    const TColor32 colours[] = {0xFFFFFFFFu,        0xFF000000u,        Color32(128, 128, 128),
                                Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255)};
    for (const TMatrixDefinition& m : kDefinitions) {
        for (TColor32 left : colours)
            for (TColor32 right : colours) {
                const TColor32 want = Definition(m, left, right);
                EXPECT_EQ(AnaglyphPixel(m.Mode, left, right), want)
                    << StereoModeIdent(m.Mode).toStdString() << std::hex << " " << left << " "
                    << right;
                for (std::size_t k = 0; k < AnaglyphRowKernels(m.Mode).size(); ++k) {
                    // 11 pixels: the wide part and the scalar tail.
                    Bitmap32 l(11, 1, left), r(11, 1, right), a(11, 1, 0);
                    // Each kernel takes left, right and output row pointers and a pixel count; all
                    // 11 outputs must equal the definition.
                    AnaglyphRowKernels(m.Mode)[k](l.Row(0), r.Row(0), a.Row(0), 11);
                    ASSERT_TRUE(a.SamePixels(Bitmap32(11, 1, want)))
                        << StereoModeIdent(m.Mode).toStdString() << " kernel " << k;
                }
            }
    }
    // Figures worked by hand: glasses of every colour see white as white and mid grey as mid
    // grey; a pure red pair gives only its luma in the simple forms.
    for (const TMatrixDefinition& m : kDefinitions) {
        // A black pair also stays black in every mode.
        EXPECT_EQ(AnaglyphPixel(m.Mode, 0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFu);
        EXPECT_EQ(AnaglyphPixel(m.Mode, 0xFF000000u, 0xFF000000u), 0xFF000000u);
    }
    EXPECT_EQ(AnaglyphPixel(stm_GreyRedCyan, Color32(128, 128, 128), Color32(128, 128, 128)),
              Color32(128, 128, 128));
    EXPECT_EQ(AnaglyphPixel(stm_HalfColourRedCyan, Color32(255, 0, 0), Color32(255, 0, 0)),
              Color32(76, 0, 0)); // 0.299 x 255 = 76.245
    // The left view's luma lands in red and the right view's in green and blue: 0.114 and 0.587 of
    // 255.
    EXPECT_EQ(AnaglyphPixel(stm_GreyRedCyan, Color32(0, 0, 255), Color32(0, 255, 0)),
              Color32(29, 150, 150)); // 29.07 and 149.685
}

TEST(StereoMode, EveryKernelGivesTheBitsOfTheDefinitionOnNoise) {
    // 333 is odd, so no power-of-two width divides a row and every kernel runs its tail; the two
    // seeds make left and right unlike.
    const Bitmap32 l = MakeNoisePhoto(333, 7, 11);
    const Bitmap32 r = MakeNoisePhoto(333, 7, 12);
    for (const TMatrixDefinition& m : kDefinitions)
        for (std::size_t k = 0; k < AnaglyphRowKernels(m.Mode).size(); ++k) {
            Bitmap32 a(l.Width(), l.Height(), 0);
            for (int y = 0; y < a.Height(); ++y)
                AnaglyphRowKernels(m.Mode)[k](l.Row(y), r.Row(y), a.Row(y), a.Width());
            for (int y = 0; y < a.Height(); ++y)
                for (int x = 0; x < a.Width(); ++x)
                    ASSERT_EQ(a.Pixel(x, y), Definition(m, l.Pixel(x, y), r.Pixel(x, y)))
                        << StereoModeIdent(m.Mode).toStdString() << " kernel " << k << " at " << x
                        << "," << y;
        }
}

TEST(StereoMode, ProcessAnaglyphInAModeKeepsHolesAndTheArea) {
    const Bitmap32 l = MakeNoisePhoto(20, 6, 3);
    Bitmap32 r = MakeNoisePhoto(20, 6, 4);
    // A zero pixel in the right view has zero alpha, so that output pixel keeps its prefilled
    // colour.
    r.SetPixel(7, 2, 0); // a hole
    Bitmap32 a(20, 6, 0xFF010203u);
    // The area reaches past width 20; the returned area is clipped to it, and pixels outside keep
    // 0xFF010203.
    EXPECT_EQ(ProcessAnaglyph(stm_DuboisAmberBlue, l, r, a, TRect{5, 1, 30, 4}),
              (TRect{5, 1, 20, 4}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && y >= 1 && y < 4 && !(x == 7 && y == 2);
            ASSERT_EQ(a.Pixel(x, y),
                      inside ? AnaglyphPixel(stm_DuboisAmberBlue, l.Pixel(x, y), r.Pixel(x, y))
                             : 0xFF010203u)
                << x << "," << y;
        }
}

TEST(StereoMode, NamesRoundTripAndUnknownTextsGiveTheDefault) {
    TTestDir dir;
    const QString file = dir.path("settings.ini");
    for (int i = 0; i < kStereoModeCount; ++i) {
        const auto mode = TStereoMode(i);
        {
            TIniFile ini(file);
            ini.WriteString("FormPreview", "StereoMode", StereoModeIdent(mode));
            ASSERT_TRUE(ini.UpdateFile());
        }
        const TIniFile ini(file);
        EXPECT_EQ(StereoModeFromIdent(ini.ReadString("FormPreview", "StereoMode", "")), mode);
        TStereoMode parsed = stm_Wiggle;
        EXPECT_TRUE(StereoModeFromCliName(StereoModeCliName(mode), parsed));
        EXPECT_EQ(parsed, mode);
    }
    EXPECT_EQ(StereoModeIdent(stm_DuboisGreenMagenta), QStringLiteral("stm_DuboisGreenMagenta"));
    // Empty text, unknown names, other capitalisation and a lower-case short word all fall back to
    // stm_DuboisRedCyan.
    for (const char* unknown : {"", "stm_Nonsense", "STM_WIGGLE", "wiggle"})
        EXPECT_EQ(StereoModeFromIdent(QLatin1String(unknown)), stm_DuboisRedCyan) << unknown;
    TStereoMode kept = stm_LeftView;
    // An ident is not a command-line name: parsing fails and leaves the out value untouched.
    EXPECT_FALSE(StereoModeFromCliName(QStringLiteral("stm_Wiggle"), kept));
    EXPECT_EQ(kept, stm_LeftView);
}
