#include "cli/CliCommand.h"
#include "cli/Progress.h"
#include "cli/WorkStateCarry.h"
#include "files/PictureFileList.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct TCarryOptions {
    QString From;     // the work-state file of the first frame
    QString FromMono; // its mono picture, when not the one the file names
    QString NextMono; // one frame: its mono picture
    QString Out;      // one frame: the file written
    QString Depth;    // one frame: its depth map, named in the file
    QString Series;   // a whole series: the folder of its mono pictures
    QString DepthDir; // a whole series: the folder of its depth maps
    QString OutDir;   // a whole series: where each frame's file goes
};

bool ParseCarryOptions(const QStringList& arguments, TCarryOptions& o) {
    QStringList args = arguments;
    const std::pair<const char*, QString*> options[] = {
        {"--from-mono", &o.FromMono},    {"--out", &o.Out},
        {"--depth", &o.Depth},           {"--series", &o.Series},
        {"--depth-folder", &o.DepthDir}, {"--out-folder", &o.OutDir}};
    for (const auto& [name, value] : options) {
        bool found = false;
        if (!CliTakeOption(args, QString::fromLatin1(name), *value, found))
            return false;
    }
    const bool series = !o.Series.isEmpty();
    if (args.size() != (series ? 1 : 2) || (!series && o.Out.isEmpty()) ||
        (series && (!o.Out.isEmpty() || !o.Depth.isEmpty())) ||
        (!series && (!o.DepthDir.isEmpty() || !o.OutDir.isEmpty()))) {
        CliFail(QStringLiteral("usage: carry-masks FROM.dmap NEXT_MONO --out NEXT.dmap "
                               "[--depth NEXT_DEPTH] [--from-mono MONO] or carry-masks FROM.dmap "
                               "--series MONO_FOLDER [--depth-folder DIR] [--out-folder DIR] "
                               "[--from-mono MONO]"));
        return false;
    }
    o.From = args[0];
    if (!series)
        o.NextMono = args[1];
    return true;
}

QString FullPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString SummaryLine(const QString& out, const TMotionSummary& s) {
    return QStringLiteral("%1: %2 of %3 vertices moved, measurement points: %4, %5 px at most")
        .arg(out)
        .arg(s.Moved)
        .arg(s.Vertices)
        .arg(s.Points)
        .arg(double(s.MaxShift), 0, 'f', 1);
}

int CarryOne(const TCarryOptions& o) {
    TWorkStateCarry carry;
    QString error;
    if (!carry.Start(o.From, o.FromMono, error) ||
        !carry.CarryTo(o.NextMono, o.Depth, o.Out, error))
        return CliFail(error);
    CliPrint(SummaryLine(o.Out, carry.Summary()));
    return 0;
}

// The frames after the first one, in the editor's list order, each with its depth map at the
// same place of the depth-map folder's list: the editor's next-picture step.
int CarrySeries(const TCarryOptions& o) {
    TWorkStateCarry carry;
    QString error;
    if (!carry.Start(o.From, o.FromMono, error))
        return CliFail(error);
    const QString firstMono = carry.MonoFile();
    QString depthDir = o.DepthDir;
    if (depthDir.isEmpty()) {
        const QString depth =
            TWorkStateCarry::NamedPicture(carry.State(), o.From, QStringLiteral("Depthmap"));
        if (depth.isEmpty())
            return CliFail(QStringLiteral("%1 names no depth map; name the depth-map folder "
                                          "with --depth-folder")
                               .arg(o.From));
        depthDir = QFileInfo(depth).absolutePath();
    }
    // Clean full paths on both sides, so that the first frame is found in its folder's list
    // however the folder was named.
    const QStringList monos = ListPictureFiles(FullPath(o.Series), plr_EditableOnly);
    const QStringList depths = ListPictureFiles(FullPath(depthDir), plr_EditableOnly);
    if (monos.size() != depths.size())
        return CliFail(QStringLiteral("%1 pictures in %2 but %3 depth maps in %4: frames pair "
                                      "by their place in the two lists")
                           .arg(monos.size())
                           .arg(o.Series)
                           .arg(depths.size())
                           .arg(depthDir));
    const qsizetype first = monos.indexOf(FullPath(firstMono)) + 1;
    const QString outDir = o.OutDir.isEmpty() ? QFileInfo(o.From).absolutePath() : o.OutDir;
    if (!QDir().mkpath(outDir))
        return CliFail(QStringLiteral("%1: the folder cannot be made").arg(outDir));

    TProgress progress(monos.size() - first, TProgress::StandardErrorIsTerminal());
    for (qsizetype i = first; i < monos.size(); ++i) {
        const QString out = QDir(outDir).filePath(QFileInfo(depths[i]).completeBaseName() +
                                                  QStringLiteral(".dmap"));
        const QString label = QFileInfo(monos[i]).fileName();
        // A frame with a state of its own keeps it, and the walk goes on from that state, as
        // the editor's series mode does.
        if (QFileInfo::exists(out)) {
            if (!carry.Start(out, monos[i], error)) {
                progress.Finish();
                return CliFail(error);
            }
            progress.ItemDone(label, QStringLiteral("kept its own state"));
            continue;
        }
        if (!carry.CarryTo(monos[i], depths[i], out, error)) {
            progress.Finish();
            return CliFail(error);
        }
        progress.ItemDone(label, QStringLiteral("written"));
        progress.Message(SummaryLine(out, carry.Summary()));
    }
    progress.Finish();
    return 0;
}

int RunCarryMasks(const QStringList& args) {
    TCarryOptions o;
    if (!ParseCarryOptions(args, o))
        return kCliUsageExit;
    return o.Series.isEmpty() ? CarryOne(o) : CarrySeries(o);
}

TCliRegistration carryMasksReg(
    {{"carry-masks",
      "FROM.dmap NEXT_MONO --out NEXT.dmap [--depth NEXT_DEPTH] [--from-mono MONO] | FROM.dmap "
      "--series MONO_FOLDER [--depth-folder DIR] [--out-folder DIR] [--from-mono MONO]",
      "Carries a work state to the next frame of a series with its masks and placed measurement "
      "points moved along the motion between the two mono pictures (the editor's series mode "
      "with \"Move masks with the motion\"). With --series, walks the pictures of MONO_FOLDER "
      "after the first frame's, each paired with the depth map at its place in the depth-map "
      "folder, and writes each frame's own work-state file (depth-map name, .dmap) for the "
      "editor to open frame by frame; a frame that has its file already keeps it and the walk "
      "goes on from it. Prints what moved; progress on standard error.",
      {{"--out", "FILE", "the work-state file written for the next frame"},
       {"--depth", "FILE", "the next frame's depth map, named in the file"},
       {"--from-mono", "FILE", "the first frame's mono picture, when not the one FROM.dmap names"},
       {"--series", "FOLDER", "the folder of the series' mono pictures"},
       {"--depth-folder", "FOLDER", "the series' depth maps (default: FROM.dmap's folder of them)"},
       {"--out-folder", "FOLDER", "where the frames' files go (default: FROM.dmap's folder)"}}},
     RunCarryMasks});

} // namespace
