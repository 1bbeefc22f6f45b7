/*
 * Option parsing shared by the rendering commands. TakeViewOptions moves --mode, --png-level and
 * --half-width out of the argument list into a TViewOptions, TakeFlag removes a flag without a
 * value, and ViewHelpOptions describes the three options for help pages.
 */
#include "cli/ViewOptions.h"

#include "cli/CliCommand.h"

bool TakeFlag(QStringList& args, const QString& name) {
    // removeAll removes every copy, so a repeated flag counts as one and none is left behind to be
    // taken for a positional argument.
    return args.removeAll(name) > 0;
}

QList<THelpOption> ViewHelpOptions() {
    return {
        {QStringLiteral("--mode"), QStringLiteral("M"),
         QStringLiteral("stereo mode: %1; default red-cyan").arg(StereoModeCliNames())},
        {QStringLiteral("--half-width"),
         {},
         QStringLiteral("side by side within the pair's width")},
        {QStringLiteral("--png-level"), QStringLiteral("L"),
         QStringLiteral("compression level 0..9 of PNG files, default 1 (the fastest)")},
    };
}

bool TakeViewOptions(QStringList& args, const QString& command, TViewOptions& options) {
    QString modeText, levelText;
    bool hasMode = false, hasLevel = false;
    if (!CliTakeOption(args, QStringLiteral("--mode"), modeText, hasMode) ||
        !CliTakeOption(args, QStringLiteral("--png-level"), levelText, hasLevel))
        return false;
    options.HalfWidth = TakeFlag(args, QStringLiteral("--half-width"));
    // The message lists every accepted mode name, as given by StereoModeCliNames.
    if (hasMode && !StereoModeFromCliName(modeText, options.Mode)) {
        CliFail(QStringLiteral("%1: --mode takes %2, not \"%3\"")
                    .arg(command, StereoModeCliNames(), modeText));
        return false;
    }
    if (hasLevel) {
        bool ok = false;
        // The text is trimmed first, so " 5" is accepted, while "10" or "fast" fail the range or
        // number check.
        const int level = levelText.trimmed().toInt(&ok);
        if (!ok || level < 0 || level > 9) {
            CliFail(
                QStringLiteral("%1: --png-level takes 0 to 9, not \"%2\"").arg(command, levelText));
            return false;
        }
        options.PngLevel = level;
    }
    return true;
}
