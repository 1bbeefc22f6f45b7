/*
 * Implements the render command. Options name each output file. The mono image and depth map are
 * loaded, and the views the outputs need are rendered once. Every output is then prepared as a
 * writer before WriteFilesAtomically writes them together. Usage errors return through
 * CliUsageFail or kCliUsageExit, and read or write failures through CliFail. RenderOptions joins
 * the command's own help options to the shared view options.
 */
#include "base/AtomicFileWrite.h"
#include "cli/CliCommand.h"
#include "cli/ViewOptions.h"

#include "files/PictureFile.h"
#include "files/PictureFileList.h"
#include "views/PairViews.h"
#include "views/Topomap.h"

namespace {

int RunRender(QStringList args) {
    const QString command = QStringLiteral("render");
    QString outPicture, outAlias, outLeft, outRight, outTopo, outWiggle, linesText;
    bool hasPicture = false, hasAlias = false, hasLeft = false, hasRight = false, hasTopo = false,
         hasWiggle = false, hasLines = false;
    TViewOptions view;
    // The options are taken out of args, which is why only the two positional files should be left
    // for the count check below.
    if (!CliTakeOption(args, QStringLiteral("--picture"), outPicture, hasPicture) ||
        !CliTakeOption(args, QStringLiteral("--anaglyph"), outAlias, hasAlias) ||
        !CliTakeOption(args, QStringLiteral("--left"), outLeft, hasLeft) ||
        !CliTakeOption(args, QStringLiteral("--right"), outRight, hasRight) ||
        !CliTakeOption(args, QStringLiteral("--topo"), outTopo, hasTopo) ||
        !CliTakeOption(args, QStringLiteral("--wiggle"), outWiggle, hasWiggle) ||
        !CliTakeOption(args, QStringLiteral("--lines"), linesText, hasLines) ||
        !TakeViewOptions(args, command, view))
        return kCliUsageExit;
    if (hasPicture && hasAlias)
        return CliUsageFail(
            QStringLiteral("render: --picture and --anaglyph name the same output"));
    // --anaglyph is only an alias: it fills outPicture, so the rest of the code sees just
    // --picture.
    if (hasAlias) {
        outPicture = outAlias;
        hasPicture = true;
    }
    if (args.size() != 2)
        return CliUsageFail(
            QStringLiteral("render needs a mono image and a depth map (see --help)"));
    if (!hasPicture && !hasLeft && !hasRight && !hasTopo && !hasWiggle)
        return CliUsageFail(QStringLiteral("render: nothing to write (--picture, --left, "
                                           "--right, --topo or --wiggle)"));
    // The wiggle mode has no single picture, so it can only be written as a GIF through --wiggle.
    if (hasPicture && view.Mode == stm_Wiggle)
        return CliUsageFail(QStringLiteral("render: --mode wiggle is an animation: write it "
                                           "with --wiggle OUT.gif"));
    if (hasWiggle && GetFileTyp(outWiggle) != fet_GIF)
        return CliUsageFail(
            QStringLiteral("render: --wiggle writes a .gif file, not %1").arg(outWiggle));
    TPairViewsRequest request;
    // Without --picture, stm_Wiggle tells RenderPairViews to compute no picture, so only the named
    // outputs cost time.
    request.Mode = hasPicture ? view.Mode : stm_Wiggle; // stm_Wiggle: no picture
    request.HalfWidth = view.HalfWidth;
    // The shifted views serve --left, --right and both wiggle frames, so any of these needs them.
    request.Views = hasLeft || hasRight || hasWiggle;
    // --lines without --topo is still parsed and checked, but the count is used only when --topo
    // is given.
    int lines = kTopoLinesDefault;
    QString error;
    if (hasLines && !TopoLinesFromText(linesText, lines, error))
        return CliUsageFail(QStringLiteral("render: %1").arg(error));
    request.TopoLines = hasTopo ? lines : 0;

    Bitmap32 mono, depth;
    if (!LoadPicturePair(args[0], args[1], mono, depth, &error))
        return CliFail(QStringLiteral("render: %1").arg(error));
    TPairViews views;
    RenderPairViews(mono, depth, request, views);

    // Every output's writer first, then all outputs at once: a format that cannot be written,
    // a missing folder or a full disk leaves none of them written.
    const TPictureSaveOptions save{view.PngLevel};
    // A null path marks an output that was not asked for; the loop below skips it.
    const std::pair<const QString*, const Bitmap32*> outputs[] = {
        {hasPicture ? &outPicture : nullptr, &views.Anaglyph},
        {hasLeft ? &outLeft : nullptr, &views.Left},
        {hasRight ? &outRight : nullptr, &views.Right},
        {hasTopo ? &outTopo : nullptr, &views.Topo},
    };
    const auto cannotWrite = [](const QString& file, const QString& reason) {
        return CliFail(QStringLiteral("render: cannot write %1: %2").arg(file, reason));
    };
    std::vector<TFileWrite> writes;
    for (const auto& [file, bitmap] : outputs)
        if (file) {
            // Writers are made before anything is written, so the first one that cannot be made
            // returns with every file untouched.
            TPictureWriter write = PictureWriter(*bitmap, *file, &error, save);
            if (!write)
                return cannotWrite(*file, error);
            writes.push_back({*file, std::move(write)});
        }
    // The wiggle GIF alternates the left and right views, with kWiggleDelayCs as the frame delay.
    const std::vector<const Bitmap32*> frames{&views.Left, &views.Right};
    if (hasWiggle) {
        TPictureWriter write = AnimatedGifWriter(frames, kWiggleDelayCs, outWiggle, &error);
        if (!write)
            return cannotWrite(outWiggle, error);
        writes.push_back({outWiggle, std::move(write)});
    }
    QString failed;
    // failed names the file whose write went wrong, for the message.
    if (!WriteFilesAtomically(writes, failed, error))
        return cannotWrite(failed, error);
    // Paths are printed only after every write succeeded, in the order the outputs were listed.
    for (const TFileWrite& w : writes)
        CliPrint(QStringLiteral("wrote %1").arg(w.FileName));
    return 0;
}

QList<THelpOption> RenderOptions() {
    QList<THelpOption> options = {
        {"--picture", "OUT", "the picture in the stereo mode of --mode"},
        {"--anaglyph", "OUT", "the same as --picture OUT"},
        {"--left", "OUT", "the left shifted view"},
        {"--right", "OUT", "the right shifted view"},
        {"--topo", "OUT", "the topographic map"},
        {"--lines", "N", "lines of the topographic map, default 10"},
        {"--wiggle", "OUT.gif", "the wiggle animation: both views in turn, 5 per second"},
    };
    return options << ViewHelpOptions();
}

// The lambda receives args by const reference and passes RunRender a copy, which RunRender changes
// as it takes options.
TCliRegistration reg(
    {{"render",
      "MONO DEPTH --picture OUT [--mode M] [--half-width] [--left OUT] [--right OUT] "
      "[--topo OUT] [--lines N] [--wiggle OUT.gif] [--png-level L]",
      "The picture of a pair in a stereo mode as the editor's preview shows it after opening "
      "it, the shifted views, the topographic map and the wiggle animation; at least one output "
      "is named.",
      RenderOptions()},
     [](const QStringList& args) { return RunRender(args); }});

} // namespace
