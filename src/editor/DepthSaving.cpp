#include "editor/DepthSaving.h"

#include "base/AtomicFileWrite.h"
#include "editor/AutoSave.h"
#include "editor/DataModuleMain.h"
#include "files/PictureFile.h"
#include "texts/Text.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The picture types Save As offers, named in the current language.
QString SaveAsFilter() {
    return Txt(t_FilterAll) +
           QStringLiteral(" (*.png;*.tif;*.bmp;*.jpg;*.jps;*.mpo;*.gif)|*.png;*.tif;*.bmp;*.jpg;"
                          "*.jps;*.gif|Portable Network Graphics (*.png)|*.png|") +
           Txt(t_FilterTiff) + QStringLiteral(" (*.tif)|*.tif|") + Txt(t_FilterBmp) +
           QStringLiteral(" (*.bmp)|*.bmp|") + Txt(t_FilterJpeg) +
           QStringLiteral(" (*.jpg)|*.jpg|") + Txt(t_FilterJps) +
           QStringLiteral(" (*.jps)|*.jps|") + Txt(t_FilterGif) + QStringLiteral(" (*.gif)|*.gif");
}

// The extensions the picture writer knows; others (".jpeg", ".tiff", ".jps", ".mpo") can be
// read but not written.
bool WritableType(const QString& fileName) {
    switch (GetFileTyp(fileName)) {
    case fet_JPG:
    case fet_BMP:
    case fet_PNG:
    case fet_TIF:
    case fet_GIF:
        return true;
    default:
        return false;
    }
}

bool Keeps16Bit(const QString& fileName) {
    const TFileExtTyp t = GetFileTyp(fileName);
    return t == fet_PNG || t == fet_TIF;
}

// Streams source into out. False with the reason when source cannot be read or out refuses.
bool CopyFileInto(const QString& source, QIODevice& out, QString& reason) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = in.errorString();
        return false;
    }
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) {
            reason = in.errorString();
            return false;
        }
        if (n == 0)
            return true;
        if (out.write(chunk.constData(), n) != n) {
            reason = out.errorString();
            return false;
        }
    }
}

} // namespace

TDepthSaving::TDepthSaving(TDataModuleMain& dm) : FDm(dm) {}

QString TDepthSaving::BackupFileName(const QString& workingFolder, const QString& depthFile,
                                     const QDateTime& when) {
    const QFileInfo info(depthFile);
    const QString suffix = info.suffix();
    return workingFolder + info.completeBaseName() +
           when.toString(QStringLiteral("_yyyy-MM-dd-hh-mm-ss")) +
           (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
}

bool TDepthSaving::MakeBackup() {
    const TVerzeichnisSetup& v = FDm.Verzeichnis();
    const QString source = v.StartTMapBild();
    const QString target = BackupFileName(v.EditTSNP(), source, FClock());
    QDir().mkpath(QFileInfo(target).absolutePath());
    RemoveStaleBackupTemporaries(target, source);
    QString reason;
    if (WriteFileAtomically(target, reason, [&](QIODevice& out, QString& why) {
            return CopyFileInto(source, out, why);
        })) {
        FLastBackup = target;
        return true;
    }
    // Saving now would overwrite the only original: the person decides.
    return FDm.Dialogs().Ask(TMsgKind::mkWarning, FormatText(t_QuestNoBackup, {target}),
                             {TMsgButton::mbYes, TMsgButton::mbNo},
                             TMsgButton::mbNo) == TMsgButton::mbYes;
}

// base + "_yyyy-MM-dd-hh-mm-ss" + the depth map's extension; with orOwnName the depth map's own
// file name matches too.
QRegularExpression TDepthSaving::BackupNamePattern(const QString& depthFile, bool orOwnName) {
    const QFileInfo depth(depthFile);
    const QString suffix = depth.suffix();
    const QString stamp = QStringLiteral("_\\d{4}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{2}");
    return QRegularExpression(
        QStringLiteral("^") + QRegularExpression::escape(depth.completeBaseName()) +
        (orOwnName ? QStringLiteral("(") + stamp + QStringLiteral(")?") : stamp) +
        (suffix.isEmpty() ? QString() : QRegularExpression::escape(QStringLiteral(".") + suffix)) +
        QStringLiteral("$"));
}

bool TDepthSaving::IsBackupOf(const QString& fileName, const QString& depthFile) {
    return BackupNamePattern(depthFile, true).match(QFileInfo(fileName).fileName()).hasMatch();
}

// Each backup has a name of its own, so the next backup never writes the name a killed copy
// was meant for: it removes the stale temporary files of every backup of this depth map.
void TDepthSaving::RemoveStaleBackupTemporaries(const QString& backup, const QString& depthFile) {
    const QRegularExpression ours = BackupNamePattern(depthFile, false);
    for (const TStaleTemporary& t : StaleTemporaryFiles(QFileInfo(backup).absolutePath()))
        if (ours.match(t.Target).hasMatch())
            QFile::remove(t.Path);
}

bool TDepthSaving::WriteDepthFile(const QString& fileName, QString& error) {
    if (!WritableType(fileName)) {
        error = FormatText(t_ErrorFileFomat, {QFileInfo(fileName).fileName()});
        return false;
    }
    const Bitmap32& depth = FDm.Tiefenmap();
    const TGrey16Plane& original = FDm.Tiefenmap16();
    bool ok;
    QString reason;
    if (!original.Empty() && original.Width() == depth.Width() &&
        original.Height() == depth.Height() && Keeps16Bit(fileName)) {
        // Always against the plane as it was loaded, never against the last save: a pixel
        // painted, saved and then undone is equal to the loaded 8-bit value again and must get
        // its loaded 16-bit sample back, not v x 257.
        TGrey16Plane merged;
        MergeDepthInto16(depth, original, merged);
        ok = SaveGrey16File(merged, fileName, &reason);
    } else {
        ok = SavePictureFile(depth, fileName, &reason);
    }
    if (!ok)
        error = FormatText(t_ErrorFileSave, {reason, fileName});
    return ok;
}

void TDepthSaving::FileSave() {
    // Without a pair there is nothing to save, and no file to save it to.
    if (FDm.Terminated() || !FDm.HasOpenPair())
        return;
    FLastBackup.clear();
    FRefusal.clear();
    const TVerzeichnisSetup& v = FDm.Verzeichnis();
    // Masks and tool settings live in the work-state file: when it could not be written (its
    // message is shown), they stay pending, so leaving the pair still asks before dropping them.
    if (FDm.SaveIniFile(v.ProjektFileName(), true)) {
        FDm.ExcludeChangedTMap(chstt_Maske);
        FDm.ExcludeChangedTMap(chstt_Tool);
    } else {
        FRefusal = FormatText(t_AutoSaveStatus_Pause, {QFileInfo(v.ProjektFileName()).fileName()});
    }
    bool offerSaveAs = false;
    // Declining to save without a backup keeps the edits pending. The marks are read again
    // after the question: nothing is written that is no longer pending.
    const bool backedUp =
        !FDm.ChangedTMap().Contains(chgst_TMap) || FDm.SaveStatus() != savst_None || MakeBackup();
    if (!backedUp)
        FRefusal = Txt(t_AutoSaveStatus_PauseBackup);
    if (backedUp && FDm.ChangedTMap().Contains(chgst_TMap)) {
        QString error;
        if (WriteDepthFile(v.StartTMapBild(), error)) {
            FDm.ExcludeChangedTMap(chgst_TMap);
            FDm.SetSaveStatus(savst_Saved);
        } else {
            // The edits stay pending, so leaving the pair still asks before dropping them.
            const QFileInfo depth(v.StartTMapBild());
            FRefusal =
                FormatText(t_AutoSaveStatus_Pause,
                           {WritableType(depth.fileName()) ? depth.fileName()
                                                           : QStringLiteral(".") + depth.suffix()});
            FDm.Dialogs().ShowMessage(TMsgKind::mkError, error);
            offerSaveAs = true;
        }
    }
    // Everything written: a pause of the auto-save is over.
    if (FDm.ChangedTMap().Empty())
        FDm.AutoSave().Resume();
    // Undo and redo that come back here find the depth map as the file now holds it.
    if (!FDm.ChangedTMap().Contains(chgst_TMap))
        FDm.History().SetClean();
    FDm.SetChangedTMap(chgst_Update);
    if (offerSaveAs)
        FileSaveAs();
}

void TDepthSaving::FileSaveAs() {
    if (FDm.Tiefenmap().Empty())
        return;
    const QString target = FDm.Dialogs().ChooseSaveFile(
        FDm.Action(QStringLiteral("ActionFileSaveAs"))->text().remove(QStringLiteral("...")),
        SaveCopyProposal(), SaveAsFilter());
    if (!target.isEmpty())
        SaveCopy(target);
}

QString TDepthSaving::SaveCopyProposal() const {
    // Not the depth-map folder: a copy there would count as one more depth map of the series
    // and switch the next and previous pair off. The working folder is made as a save makes
    // it, so that the dialog does not start somewhere else.
    const TVerzeichnisSetup& v = FDm.Verzeichnis();
    QDir().mkpath(v.EditTSNP());
    const QFileInfo depth(v.StartTMapBild());
    const QString name = WritableType(depth.fileName())
                             ? depth.fileName()
                             : depth.completeBaseName() + QStringLiteral(".png");
    return QDir(v.EditTSNP()).filePath(name);
}

bool TDepthSaving::SaveCopy(const QString& fileName) {
    if (FDm.Tiefenmap().Empty())
        return false;
    QString error;
    const bool ok = WriteDepthFile(fileName, error);
    if (ok)
        FDm.AutoSave().Resume(); // saved under another name: auto-save tries again
    else
        FDm.Dialogs().ShowMessage(TMsgKind::mkError, error);
    FDm.UpdateActions();
    return ok;
}

void TDepthSaving::RestoreDialog() {
    if (FDm.Tiefenmap().Empty())
        return;
    const QString file = FDm.Dialogs().ChooseOpenFile(
        FDm.Action(QStringLiteral("ActionRestoreTiefenmap"))->text().remove(QStringLiteral("...")),
        FDm.Verzeichnis().EditTSNP(), RestoreFilter(FDm.Verzeichnis().StartTMapBild()));
    if (!file.isEmpty())
        Restore(file);
}

QString TDepthSaving::RestoreFilter(const QString& depthFile) {
    // Each "?" stands for one digit of the time stamp: a picture whose name only begins like
    // this one's (img10 beside img1) is not offered.
    const QFileInfo depth(depthFile);
    const QString suffix = depth.suffix();
    return Txt(t_RestoreDlgFilter) + QStringLiteral("|") + depth.completeBaseName() +
           QStringLiteral("_\?\?\?\?-\?\?-\?\?-\?\?-\?\?-\?\?") +
           (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
}

bool TDepthSaving::Restore(const QString& fileName) {
    Bitmap32& depth = FDm.Tiefenmap();
    if (depth.Empty())
        return false;
    const QString name = QFileInfo(fileName).fileName();
    Bitmap32 restored;
    const bool loaded = LoadPictureFile(restored, fileName);
    if (loaded && !IsBackupOf(name, FDm.Verzeichnis().StartTMapBild()) &&
        FDm.Dialogs().Ask(TMsgKind::mkWarning, FormatText(t_WarningSize, {name}),
                          {TMsgButton::mbYes, TMsgButton::mbNo},
                          TMsgButton::mbNo) != TMsgButton::mbYes)
        return false;
    if (!loaded || restored.Width() != depth.Width() || restored.Height() != depth.Height()) {
        FDm.Dialogs().ShowMessage(TMsgKind::mkError, FormatText(t_ErrorReopen, {name}));
        return false;
    }
    const TRect all = depth.BoundsRect();
    TDatenHistEntryBmp& hist = FDm.DatenHistEntryBmp();
    hist.SaveBmpBefor();
    FDm.PreviewMaker().AddModifiedArea(all);
    depth.CopyRect(restored, all, 0, 0);
    depth.Changed(all);
    hist.Data.AddModifiedArea(all);
    FDm.History().Execute(hstact_NewEntry);
    FDm.History().Execute(hstact_WriteHist);
    FDm.PinselDraw().AddUpdateDraw(all);
    FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), true, false);
    FDm.SetChangedTMap(chgst_TMap);
    FDm.StatusBitmap().Clear(0);
    return true;
}
