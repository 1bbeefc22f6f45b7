#include "cli/CliCommand.h"

#include "files/PictureFile.h"
#include "files/PictureFileList.h"
#include "views/PairViews.h"
#include "views/Topomap.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Output names: the mono image's base name, or its whole name (dot made an underscore) when two
// mono images share a base name, so that no pair overwrites another's output.
QStringList OutputNames(const QStringList& monoFiles) {
    QStringList bases;
    QSet<QString> seen, twice;
    for (const QString& f : monoFiles) {
        const QString base = QFileInfo(f).completeBaseName();
        bases.append(base);
        const QString key = base.toCaseFolded();
        if (seen.contains(key))
            twice.insert(key);
        seen.insert(key);
    }
    for (qsizetype i = 0; i < bases.size(); ++i)
        if (twice.contains(bases[i].toCaseFolded()))
            bases[i] =
                QFileInfo(monoFiles[i]).fileName().replace(QLatin1Char('.'), QLatin1Char('_'));
    return bases;
}

int RunRenderFolder(QStringList args) {
    QString linesText;
    bool hasLines = false;
    if (!CliTakeOption(args, QStringLiteral("--lines"), linesText, hasLines))
        return 1;
    const bool topo = args.removeAll(QStringLiteral("--topo")) > 0;
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--")))
            return CliFail(QStringLiteral("render-folder: unknown option %1").arg(a));
    if (args.size() != 3)
        return CliFail(QStringLiteral("render-folder needs a mono folder, a depth-map folder "
                                      "and an output folder (see --help)"));
    int lines = kTopoLinesDefault;
    QString error;
    if (hasLines && !TopoLinesFromText(linesText, lines, error))
        return CliFail(QStringLiteral("render-folder: %1").arg(error));
    const QString& monoDir = args[0];
    const QString& depthDir = args[1];
    const QString& outDir = args[2];
    for (const QString& dir : {monoDir, depthDir})
        if (!QFileInfo(dir).isDir())
            return CliFail(QStringLiteral("render-folder: no folder %1").arg(dir));
    if (!QDir().mkpath(outDir))
        return CliFail(QStringLiteral("render-folder: cannot create %1").arg(outDir));

    // Pairs by position in the two sorted lists, as the editor's next and previous pair go.
    const QStringList monoFiles = ListPictureFiles(monoDir);
    const QStringList depthFiles = ListPictureFiles(depthDir);
    const qsizetype count = std::min(monoFiles.size(), depthFiles.size());
    if (count == 0)
        return CliFail(QStringLiteral("render-folder: no pairs (%1 mono images, %2 depth maps)")
                           .arg(monoFiles.size())
                           .arg(depthFiles.size()));
    const QStringList names = OutputNames(monoFiles);

    int failed = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QString monoName = QFileInfo(monoFiles[i]).fileName();
        const QString depthName = QFileInfo(depthFiles[i]).fileName();
        CliPrint(QStringLiteral("[%1/%2] %3 + %4").arg(i + 1).arg(count).arg(monoName, depthName));
        Bitmap32 mono, depth;
        error.clear();
        if (!LoadPicturePair(monoFiles[i], depthFiles[i], mono, depth, &error)) {
            CliFail(QStringLiteral("skipped %1 + %2: %3").arg(monoName, depthName, error));
            ++failed;
            continue;
        }
        TPairViews views;
        RenderPairViews(mono, depth, false, topo ? lines : 0, views);
        const QString base = QDir(outDir).filePath(names[i]);
        bool written = SavePictureFile(views.Anaglyph, base + "_anaglyph.png", &error);
        if (written && topo)
            written = SavePictureFile(views.Topo, base + "_topo.png", &error);
        if (!written) {
            CliFail(QStringLiteral("cannot write the images of %1: %2").arg(monoName, error));
            ++failed;
        }
    }
    // Files without a partner mean the two folders do not hold the same series.
    const QStringList& longer = monoFiles.size() > count ? monoFiles : depthFiles;
    for (qsizetype i = count; i < longer.size(); ++i)
        CliFail(QStringLiteral("no partner for %1").arg(QFileInfo(longer[i]).fileName()));
    const qsizetype unpaired = longer.size() - count;
    CliPrint(QStringLiteral("%1 of %2 pairs written to %3")
                 .arg(count - failed)
                 .arg(count)
                 .arg(QDir::toNativeSeparators(outDir)));
    return failed > 0 || unpaired > 0 ? 1 : 0;
}

TCliRegistration reg({"render-folder", "MONO_DIR DEPTH_DIR OUT_DIR [--lines N] [--topo]",
                      "Anaglyph (and with --topo the topographic map) of every pair of two "
                      "folders, paired by sorted position, as NAME_anaglyph.png and "
                      "NAME_topo.png.",
                      [](const QStringList& args) { return RunRenderFolder(args); }});

} // namespace
