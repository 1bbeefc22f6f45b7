#include "cli/CliCommand.h"

#include "files/PictureFile.h"
#include "files/PictureFileList.h"
#include "views/PairViews.h"
#include "views/Topomap.h"

namespace {

int RunRender(QStringList args) {
    QString outAnaglyph, outLeft, outRight, outTopo, linesText;
    bool hasAnaglyph = false, hasLeft = false, hasRight = false, hasTopo = false, hasLines = false;
    if (!CliTakeOption(args, QStringLiteral("--anaglyph"), outAnaglyph, hasAnaglyph) ||
        !CliTakeOption(args, QStringLiteral("--left"), outLeft, hasLeft) ||
        !CliTakeOption(args, QStringLiteral("--right"), outRight, hasRight) ||
        !CliTakeOption(args, QStringLiteral("--topo"), outTopo, hasTopo) ||
        !CliTakeOption(args, QStringLiteral("--lines"), linesText, hasLines))
        return 1;
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--")))
            return CliFail(QStringLiteral("render: unknown option %1").arg(a));
    if (args.size() != 2)
        return CliFail(QStringLiteral("render needs a mono image and a depth map (see --help)"));
    if (!hasAnaglyph && !hasLeft && !hasRight && !hasTopo)
        return CliFail(QStringLiteral("render: nothing to write (--anaglyph, --left, --right "
                                      "or --topo)"));
    int lines = kTopoLinesDefault;
    QString error;
    if (hasLines && !TopoLinesFromText(linesText, lines, error))
        return CliFail(QStringLiteral("render: %1").arg(error));

    Bitmap32 mono, depth;
    if (!LoadPicturePair(args[0], args[1], mono, depth, &error))
        return CliFail(QStringLiteral("render: %1").arg(error));
    TPairViews views;
    RenderPairViews(mono, depth, hasLeft || hasRight, hasTopo ? lines : 0, views);

    const std::pair<const QString*, const Bitmap32*> outputs[] = {
        {hasAnaglyph ? &outAnaglyph : nullptr, &views.Anaglyph},
        {hasLeft ? &outLeft : nullptr, &views.Left},
        {hasRight ? &outRight : nullptr, &views.Right},
        {hasTopo ? &outTopo : nullptr, &views.Topo},
    };
    int status = 0;
    for (const auto& [file, bitmap] : outputs) {
        if (!file)
            continue;
        if (SavePictureFile(*bitmap, *file, &error))
            CliPrint(QStringLiteral("wrote %1").arg(*file));
        else
            status = CliFail(QStringLiteral("render: cannot write %1: %2").arg(*file, error));
    }
    return status;
}

TCliRegistration reg({"render",
                      "MONO DEPTH --anaglyph OUT [--left OUT] [--right OUT] [--topo OUT] "
                      "[--lines N]",
                      "Dubois anaglyph, left and right view and topographic map (N lines, "
                      "default 10) of a pair, as the editor shows them after opening it.",
                      [](const QStringList& args) { return RunRender(args); }});

} // namespace
