/*
 * Implements the sobel command. It reads an optional --threshold of 0..255 and loads MONO, then
 * writes the Sobel edge map of MONO to OUT. Finally it prints the map's size and the number of
 * pixels whose red channel is 255, which it counts as edge pixels.
 */
#include "cli/CliCommand.h"
#include "files/PictureFile.h"
#include "masks/SobelFilter.h"

namespace {

int RunSobel(const QStringList& arguments) {
    QStringList args = arguments;
    QString thresholdText;
    bool hasThreshold = false;
    if (!CliTakeOption(args, QStringLiteral("--threshold"), thresholdText, hasThreshold))
        return kCliUsageExit;
    // Once --threshold is removed, exactly the input and output paths must remain.
    if (args.size() != 2)
        return CliUsageFail(QStringLiteral("usage: sobel MONO OUT [--threshold T]"));
    int threshold = 127;
    if (hasThreshold) {
        bool ok = false;
        threshold = thresholdText.toInt(&ok);
        // toInt fails on text such as "12.5" or "x", and the range check rejects values such as
        // 300.
        if (!ok || threshold < 0 || threshold > 255)
            return CliUsageFail(
                QStringLiteral("--threshold takes a whole number 0..255, not \"%1\"")
                    .arg(thresholdText));
    }
    Bitmap32 mono;
    QString error;
    if (!LoadPictureFile(mono, args[0], &error))
        return CliFail(error);
    Bitmap32 edge;
    ProcessSobelEdgeDetection(mono, edge, threshold);
    if (!SavePictureFile(edge, args[1], &error))
        return CliFail(error);
    std::size_t edges = 0;
    // The count is taken after saving, so a failed save returns before anything is printed.
    for (std::size_t i = 0; i < edge.PixelCount(); ++i)
        edges += RedOf(edge.Bits()[i]) == 255;
    CliPrint(QStringLiteral("%1x%2, %3 edge pixels")
                 .arg(edge.Width())
                 .arg(edge.Height())
                 .arg(qulonglong(edges)));
    return 0;
}

TCliRegistration reg({{"sobel",
                       "MONO OUT [--threshold T]",
                       "Writes the Sobel edge map of MONO: white edges on black; prints the size "
                       "and the number of edge pixels.",
                       {{"--threshold", "T", "edge threshold 0..255, default 127"}}},
                      RunSobel});

} // namespace
