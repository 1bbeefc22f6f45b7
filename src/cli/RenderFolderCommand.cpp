/*
 * Implements the render-folder command. ParseRenderFolder turns the command line into a
 * TFolderRequest. RunRenderFolder hands that request to PlanFolderRun, which pairs the two folders
 * and splits the pairs of this shard into those to render and those up to date. The pairs to
 * render go to RunFolderPlan with a progress display, and a summary follows. A plan with a refusal
 * ends the run with status 2 before anything is rendered, while render failures or unpaired files
 * give status 1. The registration at the end makes the command, its usage text and its options
 * known under its name.
 */
#include "cli/CliCommand.h"
#include "cli/FolderPlan.h"
#include "cli/FolderRun.h"

#include "views/Topomap.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Parses the command line into request; 0, or the exit status after printing why.
int ParseRenderFolder(QStringList args, TFolderRequest& request) {
    // The command's name is only used to prefix the messages of the shared view options.
    const QString command = QStringLiteral("render-folder");
    QString linesText, shardText, pairByText;
    bool hasLines = false, hasShard = false, hasPairBy = false;
    // Every option is taken out of args before the positional count is checked, so only the three
    // folders remain. A failure in any of these calls returns the usage exit status at once.
    if (!CliTakeOption(args, QStringLiteral("--lines"), linesText, hasLines) ||
        !CliTakeOption(args, QStringLiteral("--shard"), shardText, hasShard) ||
        !CliTakeOption(args, QStringLiteral("--pair-by"), pairByText, hasPairBy) ||
        !TakeViewOptions(args, command, request.View))
        return kCliUsageExit;
    // --topo only switches the topographic map on. --lines is parsed and checked below even
    // without --topo, but then has no effect.
    const bool topo = TakeFlag(args, QStringLiteral("--topo"));
    request.Wiggle = TakeFlag(args, QStringLiteral("--wiggle"));
    request.Force = TakeFlag(args, QStringLiteral("--force"));
    // After the options are removed, exactly three words must be left: mono folder, depth-map
    // folder and output folder, in that order.
    if (args.size() != 3) {
        return CliUsageFail(QStringLiteral("render-folder needs a mono folder, a depth-map folder "
                                           "and an output folder (see --help)"));
    }
    int lines = kTopoLinesDefault;
    QString error;
    // The checks stop at the first bad value, so only one message is printed, with the text each
    // parser left in error.
    if ((hasLines && !TopoLinesFromText(linesText, lines, error)) ||
        (hasShard && !ParseShard(shardText, request.Shard, error)) ||
        (hasPairBy && !ParsePairBy(pairByText, request.PairBy, error))) {
        return CliUsageFail(QStringLiteral("render-folder: %1").arg(error));
    }
    // A TopoLines of 0 means no topographic map. With --topo and no --lines, the map uses
    // kTopoLinesDefault lines.
    request.TopoLines = topo ? lines : 0;
    // The wiggle mode has no still picture: its animation is the output.
    request.Picture = request.View.Mode != stm_Wiggle;
    // In wiggle mode Picture is false, so Wiggle becomes true even without --wiggle, and the
    // animation is written in place of the picture.
    request.Wiggle = request.Wiggle || !request.Picture;
    request.MonoDir = args[0];
    request.DepthDir = args[1];
    request.OutDir = args[2];
    // Both input folders are checked before the output folder is created, so a mistyped input path
    // leaves no new empty output folder behind.
    for (const QString& dir : {request.MonoDir, request.DepthDir})
        if (!QFileInfo(dir).isDir())
            return CliFail(QStringLiteral("render-folder: no folder %1").arg(dir));
    // mkpath also succeeds when the folder already exists, so a rerun into the same output folder
    // passes.
    if (!QDir().mkpath(request.OutDir))
        return CliFail(QStringLiteral("render-folder: cannot create %1").arg(request.OutDir));
    // Outputs among the inputs would be listed as pictures of the series by the next run and
    // shift the pairing of every later pair.
    const QString out = QFileInfo(request.OutDir).canonicalFilePath();
    for (const QString& dir : {request.MonoDir, request.DepthDir})
        if (QFileInfo(dir).canonicalFilePath() == out)
            return CliUsageFail(QStringLiteral("render-folder: the output folder must not be the "
                                               "mono or depth-map folder (%1)")
                                    .arg(dir));
    return 0;
}

int RunRenderFolder(const QStringList& args) {
    TFolderRequest request;
    // A nonzero status from parsing has already been reported and is passed on unchanged.
    if (const int status = ParseRenderFolder(args, request); status != 0)
        return status;
    const TFolderPlan plan = PlanFolderRun(request);
    if (!plan.Refusal.isEmpty()) {
        // Nothing is rendered: a wrong pairing would write plausible pictures of wrong pairs
        // under the names of others.
        CliFail(QStringLiteral("render-folder: not rendered: %1").arg(plan.Refusal));
        // The files without a partner are listed after the refusal, one line each.
        for (const QString& file : plan.Unpaired)
            CliFail(QStringLiteral("no partner for %1").arg(file));
        // Status 2 is the "cannot be paired" status promised in the help, and it is distinct from
        // the 1 of failed renders.
        return 2;
    }
    // No pairs at all is a failure, with both file counts shown to help explain it.
    if (plan.SeriesPairs == 0)
        return CliFail(QStringLiteral("render-folder: no pairs (%1 mono images, %2 depth maps)")
                           .arg(plan.MonoFiles)
                           .arg(plan.DepthFiles));
    // The shard text appears only when the series is really split. For example, --shard 1/3 over
    // 30 pairs prints " (shard 1/3 of 30 pairs)".
    const QString shard = request.Shard.Count > 1 ? QStringLiteral(" (shard %1/%2 of %3 pairs)")
                                                        .arg(request.Shard.Index)
                                                        .arg(request.Shard.Count)
                                                        .arg(plan.SeriesPairs)
                                                  : QString();
    CliPrint(QStringLiteral("%1 pairs%2: %3 to render, %4 up to date")
                 .arg(plan.ShardPairs)
                 .arg(shard)
                 .arg(plan.ToRender.size())
                 .arg(plan.UpToDate));

    // The progress counts only the pairs to render. The second argument tells it whether standard
    // error is a terminal.
    TProgress progress(qsizetype(plan.ToRender.size()), TProgress::StandardErrorIsTerminal());
    const TFolderResult result = RunFolderPlan(request, plan.ToRender, progress);
    // Finish comes before the summary, so the summary lines are printed after the progress output
    // ends.
    progress.Finish();

    // The summary: counts on standard output, every failure again with its reason below them.
    const qsizetype failed = result.Failures.size() + plan.Unpaired.size();
    CliPrint(QStringLiteral("%1 rendered, %2 up to date (skipped), %3 failed; outputs in %4")
                 .arg(result.Rendered)
                 .arg(plan.UpToDate)
                 .arg(failed)
                 .arg(QDir::toNativeSeparators(request.OutDir)));
    for (const QString& failure : result.Failures)
        CliFail(QStringLiteral("failed %1").arg(failure));
    for (const QString& file : plan.Unpaired)
        CliFail(QStringLiteral("no partner for %1").arg(file));
    return failed > 0 ? 1 : 0;
}

// The command's own options come first, and the shared view options are appended after them.
QList<THelpOption> RenderFolderOptions() {
    QList<THelpOption> options = {
        {"--topo", {}, "also the topographic map of each pair (NAME_topo.png)"},
        {"--lines", "N", "lines of the topographic maps, default 10"},
        {"--wiggle", {}, "also the wiggle animation of each pair (NAME_wiggle.gif)"},
        {"--force", {}, "renders pairs whose outputs are up to date too (after changing --lines)"},
        {"--shard", "K/N",
         "renders only the pairs whose position modulo N is K, so N machines or jobs share a "
         "series"},
        {"--pair-by", "auto|name|position",
         "name: each picture with the depth map of the same name stem (frame04.jpg with "
         "frame04.png or frame04_korr.png); position: by sorted position; auto (the default): "
         "by name when every file has a partner of the same name, by position when no names "
         "pair and the counts agree, else nothing is rendered (exit status 2)"},
    };
    return options << ViewHelpOptions();
}

// The lambda forwards the arguments to RunRenderFolder, which takes them by const reference and
// parses its own copy.
TCliRegistration reg(
    {{"render-folder",
      "MONO_DIR DEPTH_DIR OUT_DIR [--mode M] [--half-width] [--topo] [--lines N] [--wiggle] "
      "[--png-level L] [--force] [--shard K/N] [--pair-by auto|name|position]",
      "The picture of every pair of two folders, paired by name (or by sorted position), in a "
      "stereo mode (as for render; NAME_anaglyph.png for red-cyan, NAME_<mode>.png otherwise; "
      "--mode wiggle writes the animation). Pairs whose outputs are newer than both files are "
      "skipped, so an interrupted run continues where it stopped. Exit status 0 when every pair "
      "was rendered or up to date, 2 when the folders cannot be paired (nothing is written).",
      RenderFolderOptions()},
     [](const QStringList& args) { return RunRenderFolder(args); }});

} // namespace
