#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

class IUserDialogs;
class TBatchData;

// How a batch run is started: program, arguments, environment and working folder.
struct TBatchStart {
    QString Program;
    QStringList Arguments;
    QProcessEnvironment Environment;
    QString WorkDir;
};

// Runs the batch template on the current pair: the template becomes a shell script (by default
// the executable's path + ".sh"), started detached with /bin/sh; the program neither waits for
// it nor looks at its result.
//
// File names never become shell code: each placeholder turns into a reference to an environment
// variable that the started shell receives ([MONO] -> "${TSN_MONO}", [MONO_NAME] ->
// "${TSN_MONO_NAME}", ...), never into the value, so quotes, ";" or "$(...)" in a file name stay
// data at every level, and a file name holding placeholder text is never replaced again.
// Placeholders match without regard to case. Inside single quotes and quoted here-documents the
// reference stays text for an inner interpreter; TemplateWarnings names those places
// (ReplaceShellPlaceholders).
//
// With CmdShowHide false the script runs in a terminal window when one is installed
// (x-terminal-emulator -e), otherwise hidden.
class TBatchRun {
public:
    using TStarter = std::function<bool(const TBatchStart&, QString& error)>;

    TBatchRun();

    // The script file; the default is the executable's path + ".sh", placed like the settings
    // file (the user's configuration folder when the executable's folder is not writable).
    const QString& ScriptFileName() const { return FScriptFileName; }
    void SetScriptFileName(const QString& fileName) { FScriptFileName = fileName; }
    // The terminal program for visible runs; empty when none is installed.
    const QString& Terminal() const { return FTerminal; }
    void SetTerminal(const QString& program) { FTerminal = program; }
    // Starts the script; the default starts it detached. Tests run it synchronously.
    void SetStarter(TStarter starter) { FStarter = std::move(starter); }

    // Writes the script from data's template and starts it with the pair's files in its
    // environment (empty names when no pair is open). workDir: the folder the script starts in
    // (the root folder of the pair). False, after an error message, when the script cannot be
    // written or started.
    bool BatchFileRun(const TBatchData& data, const QString& monoFile, const QString& tmapFile,
                      IUserDialogs& dialogs, const QString& workDir = {}) const;

    // The script text: the template lines with the placeholders replaced by variable references.
    static QString ScriptText(const QStringList& batchTemplate);
    // One message per placeholder the script's own shell does not replace: inside single quotes
    // or a quoted here-document only an inner interpreter expands its reference; inside
    // arithmetic it stays as it is. Empty when every placeholder is the shell's.
    static QStringList TemplateWarnings(const QStringList& batchTemplate);
    // base with the pair's variables added: TSN_MONO, TSN_DMAP (full paths), TSN_MONO_NAME,
    // TSN_DMAP_NAME (name without folder and extension), TSN_MONO_PATH, TSN_DMAP_PATH (folder
    // with trailing "/"), TSN_MONO_EXT, TSN_DMAP_EXT (extension with its dot).
    static QProcessEnvironment PairEnvironment(const QString& monoFile, const QString& tmapFile,
                                               const QProcessEnvironment& base);
    // The start of a written script.
    TBatchStart StartFor(bool cmdShowHide, const QProcessEnvironment& environment,
                         const QString& workDir) const;

    static QString DefaultScriptFileName();
    // x-terminal-emulator when installed, else empty.
    static QString FindTerminal();
    static bool StartDetached(const TBatchStart& start, QString& error);

private:
    QString FScriptFileName;
    QString FTerminal;
    TStarter FStarter;
};
