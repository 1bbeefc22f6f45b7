/*
 * Implements the wand and samecolour commands. Both share parsing, loading and output through
 * RunSelection. ParseWandOptions fills a TWandOptions, and LoadSearchImage loads the picture,
 * replacing it with its Sobel edge map in sobel mode. A per-command lambda then lets a TWizard
 * find outlines, and WriteOutlines fills those outlines white on black, saves them and prints
 * their counts. wand refuses a point off the picture, while samecolour clamps the point and
 * searches the whole image for the colour found there.
 */
#include "base/Rasteriser.h"
#include "cli/CliCommand.h"
#include "files/PictureFile.h"
#include "masks/SobelFilter.h"
#include "masks/Wizard.h"

#include <array>
#include <cmath>

namespace {

// Command-line names of the fill modes, in the order of TWizardFillMode.
constexpr std::array<const char*, 6> kModeNames = {"intensity", "rgb", "r", "g", "b", "sobel"};

// The defaults (rgb mode, tolerance 8, threshold 127) are the ones the help text states.
struct TWandOptions {
    QString Image;
    TFloatPoint Point;
    QString Out;
    TWizardFillMode Mode = wizfm_RGB;
    int Tolerance = 8;
    int Threshold = 127;
};

// When the option is absent, value keeps its default and the result is true. The result is false
// only when CliTakeOption fails or the value is not a whole number in 0..255.
bool TakeByte(QStringList& args, const QString& name, int& value) {
    QString text;
    bool found = false;
    if (!CliTakeOption(args, name, text, found))
        return false;
    if (!found)
        return true;
    bool ok = false;
    value = text.toInt(&ok);
    if (!ok || value < 0 || value > 255) {
        CliFail(QStringLiteral("%1 takes a whole number 0..255, not \"%2\"").arg(name, text));
        return false;
    }
    return true;
}

// std::isfinite rejects infinite or NaN results, so the later rounding and clamping only ever see
// finite numbers.
bool TakeCoordinate(const QString& text, float& value) {
    bool ok = false;
    value = text.toFloat(&ok);
    if (!ok || !std::isfinite(value)) {
        CliFail(QStringLiteral("\"%1\" is not a coordinate").arg(text));
        return false;
    }
    return true;
}

// Options are taken out of a copy of the arguments first. What remains must be exactly IMAGE, X, Y
// and OUT.
bool ParseWandOptions(const QString& command, const QStringList& arguments, TWandOptions& o) {
    QStringList args = arguments;
    if (!TakeByte(args, QStringLiteral("--tolerance"), o.Tolerance) ||
        !TakeByte(args, QStringLiteral("--threshold"), o.Threshold))
        return false;
    QString modeText;
    bool hasMode = false;
    if (!CliTakeOption(args, QStringLiteral("--mode"), modeText, hasMode))
        return false;
    if (hasMode) {
        // The index of the matching name is cast to TWizardFillMode, so kModeNames must keep the
        // enum's order.
        int found = -1;
        for (std::size_t i = 0; i < kModeNames.size(); ++i)
            if (modeText == QLatin1String(kModeNames[i]))
                found = int(i);
        if (found < 0) {
            CliFail(QStringLiteral("--mode takes intensity, rgb, r, g, b or sobel, not \"%1\"")
                        .arg(modeText));
            return false;
        }
        o.Mode = TWizardFillMode(found);
    }
    if (args.size() != 4) {
        CliFail(QStringLiteral("usage: %1 IMAGE X Y OUT [--tolerance T] [--mode M] "
                               "[--threshold T]")
                    .arg(command));
        return false;
    }
    o.Image = args[0];
    o.Out = args[3];
    // Y is parsed only when X parses, so a bad X is the only error reported.
    return TakeCoordinate(args[1], o.Point.X) && TakeCoordinate(args[2], o.Point.Y);
}

// Loads the image, or in Sobel mode its edge map, which is what the tools search then.
bool LoadSearchImage(const TWandOptions& o, Bitmap32& image) {
    QString error;
    if (!LoadPictureFile(image, o.Image, &error)) {
        CliFail(error);
        return false;
    }
    // The threshold matters only here. In every other mode it is parsed and then ignored.
    if (o.Mode == wizfm_Sobel) {
        Bitmap32 edge;
        ProcessSobelEdgeDetection(image, edge, o.Threshold);
        // The edge map has the size of the picture, so the later point checks and the output size
        // are unchanged.
        image = std::move(edge);
    }
    return true;
}

// The outlines filled white on black with the even-odd rule, saved, and counted on stdout.
int WriteOutlines(const TWizard& wizard, const Bitmap32& image, const QString& out) {
    // The result starts opaque black at the size of the searched image.
    Bitmap32 result(image.Width(), image.Height(), 0xFF000000u);
    {
        // The rasteriser exists only in this block, so it is gone before the result is saved.
        TRasteriser rasteriser(result);
        // With the even-odd rule, an outline lying inside another one leaves a black hole.
        rasteriser.FillPolygons(wizard.MaskUmriss(), 0xFFFFFFFFu, TFillRule::frEvenOdd);
    }
    QString error;
    if (!SavePictureFile(result, out, &error))
        return CliFail(error);
    std::size_t vertices = 0;
    // The vertex count is the sum of the sizes of all outlines.
    for (const TArrayOfFloatPoint& outline : wizard.MaskUmriss())
        vertices += outline.size();
    CliPrint(QStringLiteral("%1 outlines, %2 vertices")
                 .arg(qulonglong(wizard.MaskUmriss().size()))
                 .arg(qulonglong(vertices)));
    return 0;
}

// Parses, loads the searched image, lets select fill the wizard, then writes and counts.
template <class Select>
int RunSelection(const QString& command, const QStringList& args, Select select) {
    TWandOptions o;
    Bitmap32 image;
    if (!ParseWandOptions(command, args, o))
        return kCliUsageExit;
    if (!LoadSearchImage(o, image))
        return 1;
    TWizard wizard;
    // A lambda that refuses (such as wand with a point off the picture) counts as a usage error.
    if (!select(wizard, image, o))
        return kCliUsageExit;
    return WriteOutlines(wizard, image, o.Out);
}

int RunWand(const QStringList& args) {
    return RunSelection(QStringLiteral("wand"), args,
                        [](TWizard& wizard, const Bitmap32& image, const TWandOptions& o) {
                            // The wand starts at the pixel nearest the point; there is none
                            // off the picture.
                            const double x = std::nearbyint(double(o.Point.X));
                            // nearbyint rounds to the nearest pixel. For example, X 639.6 on a
                            // 640-wide picture becomes 640 and is refused, while -0.4 becomes -0
                            // and passes the x < 0 test.
                            const double y = std::nearbyint(double(o.Point.Y));
                            if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) {
                                CliFail(QStringLiteral("wand: the point %1 %2 lies outside the "
                                                       "picture (%3x%4)")
                                            .arg(double(o.Point.X))
                                            .arg(double(o.Point.Y))
                                            .arg(image.Width())
                                            .arg(image.Height()));
                                return false;
                            }
                            // The wizard receives the point as given, not the rounded pixel.
                            // Rounding only serves the bounds check.
                            wizard.Wizard(image, o.Point, o.Mode, o.Tolerance);
                            return true;
                        });
}

int RunSameColour(const QStringList& args) {
    return RunSelection(QStringLiteral("samecolour"), args,
                        [](TWizard& wizard, const Bitmap32& image, const TWandOptions& o) {
                            // An empty image has no pixel to sample. The selection stays empty,
                            // the output is empty, and "0 outlines" is printed.
                            if (image.Empty())
                                return true;
                            // Rounded to the nearest pixel and clamped to the image (clamped first,
                            // so that any finite number can be rounded).
                            const int x = Round(Clamp(o.Point.X, 0.0f, float(image.Width() - 1)));
                            const int y = Round(Clamp(o.Point.Y, 0.0f, float(image.Height() - 1)));
                            // The colour under the point is sought across the whole image, so
                            // regions that are not connected to the point are selected too.
                            wizard.Import(image, image.Pixel(x, y), o.Mode, o.Tolerance,
                                          image.BoundsRect());
                            return true;
                        });
}

// wand and samecolour accept the same options.
const QList<THelpOption> kWandOptions = {
    {"--tolerance", "T", "colour tolerance 0..255, default 8"},
    {"--mode", "M", "what is compared: intensity, rgb (default), r, g, b or sobel"},
    {"--threshold", "T", "edge threshold 0..255 of the sobel mode, default 127"},
};

TCliRegistration wandReg({{"wand", "IMAGE X Y OUT [--tolerance T] [--mode M] [--threshold T]",
                           "Magic wand at pixel X Y: the region filled white on black into OUT; "
                           "prints the number of outlines and vertices.",
                           kWandOptions},
                          RunWand});

TCliRegistration sameColourReg({{"samecolour",
                                 "IMAGE X Y OUT [--tolerance T] [--mode M] [--threshold T]",
                                 "Every region similar to the colour at pixel X Y; output and "
                                 "options as for wand.",
                                 kWandOptions},
                                RunSameColour});

} // namespace
