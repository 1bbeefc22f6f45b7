/*
 * Carries an editor work state from one frame of a series to the next. Start reads the state file
 * and the mono picture of the first frame. Each CarryTo loads the next mono picture, computes the
 * motion between the two pictures, moves the state's masks and measurement points with it, names
 * the new pictures and writes the result to a new file. After a successful CarryTo, that state and
 * picture become the frame before. Start must have succeeded before CarryTo is called.
 */
#include "cli/WorkStateCarry.h"

#include "base/BandPool.h"
#include "files/PictureFile.h"
#include "masks/MaskenList.h"
#include "masks/MotionFlow.h"
#include "model/MesspunktList.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kPicture = QStringLiteral("Picture");

// The editor's list names, so that the sections are the ones it reads.
const QString kMasks = QStringLiteral("Masken");
const QString kPoints = QStringLiteral("Messpunke");

} // namespace

QString TWorkStateCarry::NamedPicture(const TIniFile& state, const QString& workStateFile,
                                      const QString& key) {
    // Empty and absolute names are returned as they are. Only relative names are resolved below.
    const QString name = state.ReadString(kPicture, key, {});
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    QString root = state.ReadString(QStringLiteral("Dir"), QStringLiteral("RootDir"), {});
    if (root.isEmpty() || !QFileInfo(root).isDir())
        root = QFileInfo(QFileInfo(workStateFile).absolutePath()).absolutePath();
    // cleanPath folds segments such as ".." of the joined path.
    return QDir::cleanPath(QDir(root).filePath(name));
}

bool TWorkStateCarry::Start(const QString& workStateFile, const QString& monoFile, QString& error) {
    // FState is replaced even when reading fails, so the old state is lost at that point.
    FState = TIniFile(workStateFile);
    if (!FState.WasLoaded()) {
        error = QStringLiteral("%1: cannot be read").arg(workStateFile);
        return false;
    }
    // A mono picture named by the caller takes precedence over the one named in the file.
    const QString mono =
        monoFile.isEmpty() ? NamedPicture(FState, workStateFile, QStringLiteral("Mono")) : monoFile;
    if (mono.isEmpty()) {
        error =
            QStringLiteral("%1 names no mono picture; name it with --from-mono").arg(workStateFile);
        return false;
    }
    FMonoFile = mono;
    return LoadPictureFile(FMono, mono, &error);
}

bool TWorkStateCarry::CarryTo(const QString& nextMono, const QString& nextDepth, const QString& out,
                              QString& error) {
    Bitmap32 next;
    if (!LoadPictureFile(next, nextMono, &error))
        return false;
    // The motion is computed between the two pictures, and the masks and points are moved with it,
    // so the two frames must have the same size.
    if (next.Width() != FMono.Width() || next.Height() != FMono.Height()) {
        error = QStringLiteral("%1 is %2x%3, the frame before %4x%5: a work state is carried "
                               "only between frames of one size")
                    .arg(nextMono)
                    .arg(next.Width())
                    .arg(next.Height())
                    .arg(FMono.Width())
                    .arg(FMono.Height());
        return false;
    }
    TMaskenList masks(kMasks);
    TMesspunktList points(kPoints);
    // Masks and points are read afresh from the state of the frame before, so each call moves them
    // from the last carried positions.
    masks.ReadFromIni(FState);
    points.ReadFromIni(FState);
    TMotionFlow flow;
    flow.Compute(FMono, next, TBandPool::Shared());
    const TMotionPlan plan = TMotionPlan::Make(masks, points, flow);
    plan.Apply(masks, points);

    // The copy keeps every other section. Only the masks, the points and the picture names change.
    TIniFile carried = FState;
    masks.WriteToIni(carried);
    points.WriteToIni(carried);
    carried.WriteQuoted(kPicture, QStringLiteral("Mono"), QFileInfo(nextMono).absoluteFilePath());
    // Without a depth map, the key is deleted, so the depth map of the frame before is not named
    // for the new frame.
    if (nextDepth.isEmpty())
        carried.DeleteKey(kPicture, QStringLiteral("Depthmap"));
    else
        carried.WriteQuoted(kPicture, QStringLiteral("Depthmap"),
                            QFileInfo(nextDepth).absoluteFilePath());
    carried.SetFileName(out);
    // The members change only after a successful write. A failure therefore leaves the object on
    // the frame before, and the call can be repeated.
    if (!carried.UpdateFile()) {
        error = QStringLiteral("%1: %2").arg(out, carried.LastError());
        return false;
    }
    FState = std::move(carried);
    FMono = std::move(next);
    FMonoFile = nextMono;
    FSummary = plan.Summary;
    return true;
}
