/*
 * Turns the batch template into a shell script and starts it detached for the current pair.
 * ScriptText replaces the bracket placeholders, and TemplateWarnings reports those found in a
 * literal or arithmetic context. PairEnvironment sets one variable per placeholder to the matching
 * file part. BatchFileRun writes the script, builds the environment and starts the script through
 * a terminal or directly with /bin/sh. When a terminal start fails, it tries once more without the
 * terminal. FStarter is StartDetached by default.
 */
#include "editor/BatchRun.h"

#include "base/AtomicFileWrite.h"
#include "base/UserDialogs.h"
#include "editor/BatchData.h"
#include "editor/ShellPlaceholders.h"
#include "texts/ProgramFiles.h"
#include "texts/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <array>

namespace {

// In the order they are replaced; "[MONO]" needs its closing bracket right after "MONO", so it
// never touches "[MONO_NAME]".
constexpr std::array<TShellPlaceholder, 8> Placeholders{{
    {QLatin1String("[MONO]"), QLatin1String("TSN_MONO")},
    {QLatin1String("[DMAP]"), QLatin1String("TSN_DMAP")},
    {QLatin1String("[MONO_NAME]"), QLatin1String("TSN_MONO_NAME")},
    {QLatin1String("[DMAP_NAME]"), QLatin1String("TSN_DMAP_NAME")},
    {QLatin1String("[MONO_PATH]"), QLatin1String("TSN_MONO_PATH")},
    {QLatin1String("[DMAP_PATH]"), QLatin1String("TSN_DMAP_PATH")},
    {QLatin1String("[MONO_EXT]"), QLatin1String("TSN_MONO_EXT")},
    {QLatin1String("[DMAP_EXT]"), QLatin1String("TSN_DMAP_EXT")},
}};

const QString Shell = QStringLiteral("/bin/sh");

struct TFileParts {
    QString Name; // without folder and extension
    QString Path; // folder with trailing "/"
    QString Ext;  // with its dot
};

// Splits at the last slash and then at the last dot of the file name. For example,
// "/p/q/pair.tar.png" gives Path "/p/q/", Name "pair.tar" and Ext ".png". Without a slash, Path is
// empty. For ".x", Name is empty and Ext is ".x".
TFileParts SplitFile(const QString& file) {
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    const QString fileName = file.mid(slash + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    TFileParts parts;
    parts.Path = file.left(slash + 1);
    parts.Name = dot < 0 ? fileName : fileName.left(dot);
    parts.Ext = dot < 0 ? QString() : fileName.mid(dot);
    return parts;
}

// Creates the script's folder first. A short write fails the atomic write with the device's error
// text.
bool WriteScript(const QString& fileName, const QString& text, QString& error) {
    if (!TProgramFiles::MakeFolder(QFileInfo(fileName).absolutePath(), error))
        return false;
    const QByteArray bytes = text.toUtf8();
    return WriteFileAtomically(fileName, error, [&](QIODevice& file, QString& why) {
        if (file.write(bytes) == bytes.size())
            return true;
        why = file.errorString();
        return false;
    });
}

} // namespace

TBatchRun::TBatchRun()
    : FScriptFileName(DefaultScriptFileName()), FTerminal(FindTerminal()), FStarter(StartDetached) {
}

QString TBatchRun::ScriptText(const QStringList& batchTemplate) {
    QString text = ReplaceShellPlaceholders(batchTemplate.join(QLatin1Char('\n')), Placeholders);
    // An empty template gives an empty script, with no lone newline.
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    return text;
}

QStringList TBatchRun::TemplateWarnings(const QStringList& batchTemplate) {
    QStringList warnings;
    for (const TPlaceholderSite& site :
         FindShellPlaceholders(batchTemplate.join(QLatin1Char('\n')), Placeholders)) {
        // The site's placeholder number indexes the same table that was searched.
        const TShellPlaceholder& p = Placeholders[std::size_t(site.Placeholder)];
        const QString line = QString::number(site.Line);
        if (site.Context == TPlaceholderContext::Literal)
            warnings << FormatText(t_BatchInnerPlaceholder, {line, p.Text, p.Variable, p.Variable});
        else if (site.Context == TPlaceholderContext::Arithmetic)
            warnings << FormatText(t_BatchArithPlaceholder, {line, p.Text});
    }
    return warnings;
}

QProcessEnvironment TBatchRun::PairEnvironment(const QString& monoFile, const QString& tmapFile,
                                               const QProcessEnvironment& base) {
    QProcessEnvironment env = base;
    const TFileParts mono = SplitFile(monoFile);
    const TFileParts tmap = SplitFile(tmapFile);
    // The order must follow Placeholders, because index i gives the value for Placeholders[i]:
    // "[MONO]" gets monoFile, "[DMAP_EXT]" gets tmap.Ext.
    const std::array<QString, 8> values{monoFile,  tmapFile,  mono.Name, tmap.Name,
                                        mono.Path, tmap.Path, mono.Ext,  tmap.Ext};
    for (std::size_t i = 0; i < Placeholders.size(); ++i)
        env.insert(Placeholders[i].Variable, values[i]);
    return env;
}

TBatchStart TBatchRun::StartFor(bool cmdShowHide, const QProcessEnvironment& environment,
                                const QString& workDir) const {
    TBatchStart start;
    start.Environment = environment;
    start.WorkDir = workDir;
    // The terminal is used only when a window is wanted and x-terminal-emulator was found; it then
    // runs "-e /bin/sh <script>".
    if (!cmdShowHide && !FTerminal.isEmpty()) {
        start.Program = FTerminal;
        start.Arguments = {QStringLiteral("-e"), Shell, FScriptFileName};
    } else {
        start.Program = Shell;
        start.Arguments = {FScriptFileName};
    }
    return start;
}

bool TBatchRun::BatchFileRun(const TBatchData& data, const QString& monoFile,
                             const QString& tmapFile, IUserDialogs& dialogs,
                             const QString& workDir) const {
    QString error;
    if (!WriteScript(FScriptFileName, ScriptText(data.BatchTemplate()), error)) {
        dialogs.ShowMessage(TMsgKind::mkError,
                            FormatText(t_ErrorFileSave, {error, FScriptFileName}));
        return false;
    }
    const QProcessEnvironment env =
        PairEnvironment(monoFile, tmapFile, QProcessEnvironment::systemEnvironment());
    TBatchStart start = StartFor(data.CmdShowHide(), env, workDir);
    if (FStarter(start, error))
        return true;
    // The retry is made only when the terminal was tried. A failed direct start is not repeated,
    // and the message names the program of the last attempt.
    if (start.Program != Shell) {
        // A terminal that will not start must not keep the run from happening: run it hidden.
        start = StartFor(true, env, workDir);
        if (FStarter(start, error))
            return true;
    }
    dialogs.ShowMessage(
        TMsgKind::mkError,
        QStringLiteral("Fehler!\n%1 %2:\n%3").arg(start.Program, FScriptFileName, error));
    return false;
}

// The script sits beside the program's other files, under its base path with ".sh" added.
QString TBatchRun::DefaultScriptFileName() {
    return TProgramFiles::BasePath() + QStringLiteral(".sh");
}

QString TBatchRun::FindTerminal() {
    return QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
}

bool TBatchRun::StartDetached(const TBatchStart& start, QString& error) {
    QProcess process;
    process.setProgram(start.Program);
    process.setArguments(start.Arguments);
    process.setProcessEnvironment(start.Environment);
    // An empty WorkDir leaves QProcess's default working directory.
    if (!start.WorkDir.isEmpty())
        process.setWorkingDirectory(start.WorkDir);
    if (process.startDetached())
        return true;
    error = process.errorString();
    return false;
}
