/*
 * Turns the command line into a start request and prepares the files it names. A pair is entered
 * into the folder set-up the way the folder window would enter it. On a first start the bundled
 * sample is first copied into a writable project. StartRequestOf decides only by argument count,
 * the ".dmap" suffix and the two start conditions; it does not check that the files exist.
 */
#include "editor/ProgramStart.h"

#include "editor/VerzeichnisSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool IsWorkStateFile(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".dmap"), Qt::CaseInsensitive);
}

TStartRequest StartRequestOf(const QStringList& arguments, bool settingsFileExists,
                             const QString& sampleFolder) {
    TStartRequest r;
    // The work-state test comes first, so "a.dmap b.png" is a work-state request and the second
    // argument is ignored.
    if (!arguments.isEmpty() && IsWorkStateFile(arguments[0])) {
        r.Kind = TStartRequest::srDMap;
        r.Depth = arguments[0];
    } else if (arguments.size() == 2) {
        r.Kind = TStartRequest::srPair;
        r.Mono = arguments[0];
        r.Depth = arguments[1];
    } else if (arguments.isEmpty() && !settingsFileExists && !sampleFolder.isEmpty()) {
        r.Kind = TStartRequest::srSample;
        r.Mono = QDir(sampleFolder).filePath(QStringLiteral("mono.jpg"));
        r.Depth = QDir(sampleFolder).filePath(QStringLiteral("depth.png"));
    }
    return r;
}

void SetUpPairFiles(TVerzeichnisSetup& setup, const QString& mono, const QString& depth) {
    const QString monoFile = QFileInfo(mono).absoluteFilePath();
    const QString depthFile = QFileInfo(depth).absoluteFilePath();
    // Ends in '/'. For example, depth /p/TM/aloe.png gives depthDir "/p/TM/", and the working
    // folder becomes the root from ParentDir followed by "tsn/".
    const QString depthDir = QFileInfo(depthFile).absolutePath() + QLatin1Char('/');
    const QString root = TVerzeichnisSetup::ParentDir(depthDir);
    setup.SetStartMonoBild(monoFile);
    setup.SetStartTMapBild(depthFile);
    setup.SetRootDir(root);
    setup.SetEditText(vzf_Mono, QFileInfo(monoFile).absolutePath() + QLatin1Char('/'));
    setup.SetEditText(vzf_TMap, depthDir);
    setup.SetEditText(vzf_TSNP, root + QStringLiteral("tsn/"));
}

bool PrepareSamplePair(const QString& sampleFolder, const QString& targetRoot, QString& mono,
                       QString& depth) {
    const QDir root(targetRoot);
    const QString monoTarget = root.filePath(QStringLiteral("mono/aloe.jpg"));
    const QString depthTarget = root.filePath(QStringLiteral("TM/aloe.png"));
    const QString stateSource = QDir(sampleFolder).filePath(QStringLiteral("state.dmap"));
    const struct {
        QString From, To;
    } files[] = {{QDir(sampleFolder).filePath(QStringLiteral("mono.jpg")), monoTarget},
                 {QDir(sampleFolder).filePath(QStringLiteral("depth.png")), depthTarget},
                 {stateSource, root.filePath(QStringLiteral("tsn/aloe.dmap"))}};
    // Copied in the order mono, depth, work state. A failure leaves the copies already made in
    // place but clears both outputs.
    for (const auto& f : files) {
        // The work state is a start that helps, not a part of the pair.
        if (QFileInfo::exists(f.To) || (f.From == stateSource && !QFileInfo::exists(f.From)))
            continue;
        // mkpath creates the mono, TM or tsn folder as needed. QFile::copy does not overwrite, and
        // the existence check above has already skipped existing targets.
        if (!QDir().mkpath(QFileInfo(f.To).absolutePath()) || !QFile::copy(f.From, f.To)) {
            mono.clear();
            depth.clear();
            return false;
        }
        // A copy of a read-only installed file would stay read-only: the person saves into it.
        QFile(f.To).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::ReadOther);
    }
    // Targets that already existed also count as success, so a later first start reopens the
    // earlier edits.
    mono = monoTarget;
    depth = depthTarget;
    return true;
}
