/*
 * Runs the command-line sobel, wand and samecolour commands on the bundled samples and checks
 * their results against the library called directly in the test. It compares the same Sobel edge
 * map, the same outline and vertex counts from TWizard, and a selection picture whose pixels agree
 * with the wizard's mask. Other tests feed bad arguments, which must give a non-zero exit, a
 * prefixed message and no output file, and a samecolour point far off the picture. ParseCounts and
 * VertexCount turn the command's standard output and the wizard's outlines into numbers that can
 * be compared.
 */
#include "cli/CliRunner.h"
#include "files/PictureFile.h"
#include "masks/SobelFilter.h"
#include "masks/Wizard.h"
#include "support/TempDir.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// "N outlines, M vertices" of the command's output.
bool ParseCounts(const QString& out, qulonglong& outlines, qulonglong& vertices) {
    // Static, so the pattern is compiled once; MultilineOption lets ^ and $ match at each line, so
    // the count line is found among other output, e.g. "3 outlines, 120 vertices" gives 3 and 120.
    static const QRegularExpression re(QStringLiteral("^(\\d+) outlines, (\\d+) vertices$"),
                                       QRegularExpression::MultilineOption);
    const auto m = re.match(out);
    // Without a match both outputs keep the caller's values, and the caller's assertion on the
    // result fails.
    if (!m.hasMatch())
        return false;
    outlines = m.captured(1).toULongLong();
    vertices = m.captured(2).toULongLong();
    return true;
}

// Sums the points of every outline in MaskUmriss, the figure the command prints as vertices; e.g.
// outlines of 4 and 3 points give 7.
qulonglong VertexCount(const TWizard& w) {
    qulonglong n = 0;
    for (const auto& p : w.MaskUmriss())
        n += p.size();
    return n;
}

} // namespace

// The command's edge map at threshold 90 must equal, pixel for pixel, ProcessSobelEdgeDetection
// run on the same loaded sample with the same threshold.
TEST(AutoSelectCli, SobelWritesTheEdgeMapOfTheSample) {
    TTestDir dir;
    const QString out = dir.path(QStringLiteral("edges.png"));
    const TCliRun r = RunCli({QStringLiteral("sobel"), Sample("mono.jpg"), out,
                              QStringLiteral("--threshold"), QStringLiteral("90")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    Bitmap32 mono;
    Bitmap32 written;
    ASSERT_TRUE(LoadPictureFile(mono, Sample("mono.jpg")));
    ASSERT_TRUE(LoadPictureFile(written, out));
    Bitmap32 expected;
    ProcessSobelEdgeDetection(mono, expected, 90);
    EXPECT_TRUE(written.SamePixels(expected));
}

// Each case pairs the command line with the fill mode and tolerance that the library call must use
// to reproduce it; a case without --mode is compared with wizfm_RGB.
TEST(AutoSelectCli, WandAndSameColourMatchTheLibraryAndFillTheRegion) {
    struct Case {
        const char* Command;
        const char* Image;
        int X, Y;
        QStringList Options;
        TWizardFillMode Mode;
        int Tolerance;
    };
    const Case cases[] = {
        {"wand",
         "mono.jpg",
         880,
         930,
         {QStringLiteral("--tolerance"), QStringLiteral("25")},
         wizfm_RGB,
         25},
        {"wand",
         "mono.jpg",
         640,
         550,
         {QStringLiteral("--mode"), QStringLiteral("intensity"), QStringLiteral("--tolerance"),
          QStringLiteral("30")},
         wizfm_Intensity,
         30},
        {"samecolour",
         "depth.png",
         600,
         500,
         {QStringLiteral("--tolerance"), QStringLiteral("5")},
         wizfm_RGB,
         5},
    };
    // One directory serves all cases, and every run targets the same selection.png.
    TTestDir dir;
    for (const Case& c : cases) {
        // Labels every failure inside this iteration with the command and picture.
        SCOPED_TRACE(std::string(c.Command) + " " + c.Image);
        const QString out = dir.path(QStringLiteral("selection.png"));
        QStringList args{QLatin1String(c.Command), Sample(c.Image), QString::number(c.X),
                         QString::number(c.Y), out};
        args += c.Options;
        const TCliRun r = RunCli(args);
        ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();

        Bitmap32 image;
        ASSERT_TRUE(LoadPictureFile(image, Sample(c.Image)));
        TWizard wizard;
        // wand grows a region from the clicked point, while samecolour takes the clicked pixel's
        // colour and imports matches over the whole picture bounds, so each command is rebuilt
        // with its own library call.
        if (QLatin1String(c.Command) == QLatin1String("wand"))
            wizard.Wizard(image, TFloatPoint{float(c.X), float(c.Y)}, c.Mode, c.Tolerance);
        else
            wizard.Import(image, image.Pixel(c.X, c.Y), c.Mode, c.Tolerance, image.BoundsRect());
        qulonglong outlines = 0;
        qulonglong vertices = 0;
        ASSERT_TRUE(ParseCounts(r.Out, outlines, vertices)) << r.Out.toStdString();
        EXPECT_EQ(outlines, qulonglong(wizard.MaskUmriss().size()));
        EXPECT_EQ(vertices, VertexCount(wizard));
        // With zero outlines the count comparisons would pass trivially, so at least one outline
        // is required.
        ASSERT_GT(outlines, 0u);

        Bitmap32 selection;
        ASSERT_TRUE(LoadPictureFile(selection, out));
        ASSERT_EQ(selection.Width(), image.Width());
        ASSERT_EQ(selection.Height(), image.Height());
        // Pixels the fill reached are white, pixels it never reached are black.
        const Bitmap32& grid = wizard.DebugBitmap_Mask();
        int inside = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                // The mask grid is offset by one cell against the picture, so pixel x,y is read at
                // cell x+1,y+1; cells that are neither Inside nor Unvisited are not checked.
                const TColor32 cell = grid.Pixel(x + 1, y + 1);
                // Only the red channel is compared: 255 where the fill reached and 0 where it
                // never did.
                const int red = RedOf(selection.Pixel(x, y));
                if (cell == WizardCell::Inside) {
                    ++inside;
                    ASSERT_EQ(red, 255) << x << "," << y;
                } else if (cell == WizardCell::Unvisited) {
                    ASSERT_EQ(red, 0) << x << "," << y;
                }
            }
        // More than 1000 inside cells rules out a fill that stopped a few pixels from the click.
        EXPECT_GT(inside, 1000);
    }
}

// The sobel mode is compared with a wand run on the edge map at threshold 127 and tolerance 8, so
// these are the values the command must use when no options give them.
TEST(AutoSelectCli, SobelModeSearchesTheEdgeMap) {
    TTestDir dir;
    const QString out = dir.path(QStringLiteral("wand.png"));
    const TCliRun r =
        RunCli({QStringLiteral("wand"), Sample("mono.jpg"), QStringLiteral("600"),
                QStringLiteral("500"), out, QStringLiteral("--mode"), QStringLiteral("sobel")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    Bitmap32 mono;
    ASSERT_TRUE(LoadPictureFile(mono, Sample("mono.jpg")));
    Bitmap32 edge;
    ProcessSobelEdgeDetection(mono, edge, 127);
    TWizard wizard;
    wizard.Wizard(edge, TFloatPoint{600, 500}, wizfm_Sobel, 8);
    qulonglong outlines = 0;
    qulonglong vertices = 0;
    ASSERT_TRUE(ParseCounts(r.Out, outlines, vertices)) << r.Out.toStdString();
    EXPECT_EQ(outlines, qulonglong(wizard.MaskUmriss().size()));
    EXPECT_EQ(vertices, VertexCount(wizard));
}

TEST(AutoSelectCli, BadArgumentsFailWithAMessage) {
    TTestDir dir;
    const QString out = dir.path(QStringLiteral("out.png"));
    const QString mono = Sample("mono.jpg");
    // Each row is wrong in one way: no output, threshold 256, an option without its value, a
    // missing input, too few wand arguments, non-numeric and nan coordinates, an unknown mode, a
    // negative tolerance, and an unknown output extension.
    const QStringList cases[] = {
        {QStringLiteral("sobel"), mono},
        {QStringLiteral("sobel"), mono, out, QStringLiteral("--threshold"), QStringLiteral("256")},
        {QStringLiteral("sobel"), mono, out, QStringLiteral("--threshold")},
        {QStringLiteral("sobel"), dir.path(QStringLiteral("missing.png")), out},
        {QStringLiteral("wand"), mono, QStringLiteral("1"), QStringLiteral("1")},
        {QStringLiteral("wand"), mono, QStringLiteral("x"), QStringLiteral("1"), out},
        {QStringLiteral("wand"), mono, QStringLiteral("nan"), QStringLiteral("1"), out},
        {QStringLiteral("wand"), mono, QStringLiteral("1"), QStringLiteral("1"), out,
         QStringLiteral("--mode"), QStringLiteral("hue")},
        {QStringLiteral("wand"), mono, QStringLiteral("1"), QStringLiteral("1"), out,
         QStringLiteral("--tolerance"), QStringLiteral("-1")},
        {QStringLiteral("samecolour"), mono, QStringLiteral("1"), QStringLiteral("1"),
         dir.path(QStringLiteral("out.xyz"))},
    };
    for (const QStringList& args : cases) {
        const TCliRun r = RunCli(args);
        EXPECT_NE(r.ExitCode, 0) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.Err.contains(QLatin1String("tessarin-cli:")))
            << args.join(QLatin1Char(' ')).toStdString();
    }
    // Most rows write to out.png, so its absence shows that none of them left a file behind.
    EXPECT_FALSE(QFile::exists(out));
}

// The same-colour search takes the colour of the nearest pixel even far off the picture (the
// wand refuses such a point: WrongCallsCli).
TEST(AutoSelectCli, ClickFarOffTheImageSelectsFromTheNearestPixel) {
    TTestDir dir;
    const QString out = dir.path(QStringLiteral("corner.png"));
    // With x at -1e30 and y at 1e30 the nearest pixel is the bottom-left one, so that pixel must
    // come out white.
    const TCliRun r = RunCli({QStringLiteral("samecolour"), Sample("depth.png"),
                              QStringLiteral("-1e30"), QStringLiteral("1e30"), out});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    Bitmap32 selection;
    ASSERT_TRUE(LoadPictureFile(selection, out));
    EXPECT_EQ(RedOf(selection.Pixel(0, selection.Height() - 1)), 255);
}
