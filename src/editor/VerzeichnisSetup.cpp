#include "editor/VerzeichnisSetup.h"

#include "base/FilePath.h"
#include "base/IniFile.h"
#include "base/UserDialogs.h"
#include "editor/VerzeichnisDialog.h"
#include "texts/CleanFileName.h"
#include "texts/Text.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QLatin1Char Delim('/');

// The top folder of an absolute path ("/media/usb/x" -> "media"): folders under different top
// folders are treated like different drives, whose paths are not written relative to each other.
QString TopFolder(const QString& path) {
    return path.section(Delim, 1, 1, QString::SectionSkipEmpty);
}

// The file name with its extension replaced (".png" -> ".dmap"; a name without one gains it).
QString ChangeFileExt(const QString& name, const QString& ext) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + ext;
}

const QString SecPicture = QStringLiteral("Picture");
const QString SecDir = QStringLiteral("Dir");

// The root of the tree around a work-state file (workState: absolute) when that tree has the
// stored shape: the file's folder is the root + the stored working sub-folder, and the root
// holds the stored depth map (and the mono picture, unless that lies elsewhere by an absolute
// path). Empty otherwise. A copy beside its original is thus edited as the copy, not through the
// original's root it names.
QString TreeRootOfWorkState(const TIniFile& ini, const QString& workState) {
    // Only a work-state file written against its root: older files name another folder the
    // paths are relative to.
    if (QFileInfo(workState).suffix().compare(QLatin1String("dmap"), Qt::CaseInsensitive) != 0 ||
        ini.ValueExists(SecDir, QStringLiteral("CurrentDir")))
        return {};
    const QString tsn = ini.ReadString(SecDir, QStringLiteral("TSN"), {});
    const QString mono = ini.ReadString(SecPicture, QStringLiteral("Mono"), {});
    const QString tmap = ini.ReadString(SecPicture, QStringLiteral("Depthmap"), {});
    // The files that are edited (the depth map, backups and work-state files) must lie in the
    // tree; a mono picture under another top folder is only read, and is written absolute.
    for (const QString& path : {tsn, tmap})
        if (path.isEmpty() || QDir::isAbsolutePath(path))
            return {};
    if (mono.isEmpty())
        return {};
    // The working folder's sub-path, taken off the end of the file's folder, leaves the root.
    const QString sub = QDir::cleanPath(tsn);
    QString root = WithDelimiter(QFileInfo(workState).absolutePath());
    if (sub != QLatin1String(".")) {
        const QString tail = Delim + WithDelimiter(sub);
        if (sub.startsWith(QLatin1String("..")) || !root.endsWith(tail))
            return {};
        root.chop(tail.size() - 1);
    }
    const QString monoFile = QDir::isAbsolutePath(mono) ? mono : root + mono;
    if (!QFileInfo(monoFile).isFile() || !QFileInfo(root + tmap).isFile())
        return {};
    return root;
}

} // namespace

TVerzeichnisSetup::TVerzeichnisSetup(const QString& base)
    : FBaseDir(WithDelimiter(
          QDir::cleanPath(base.isEmpty() ? QDir::currentPath() : QDir(base).absolutePath()))) {}

QString TVerzeichnisSetup::OpenPictureFilter() {
    const QString jpeg = Txt(t_FilterJpeg), tiff = Txt(t_FilterTiff);
    return Txt(t_FilterAll) + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);;") + jpeg +
           QStringLiteral(" (*.jpg);;") + jpeg +
           QStringLiteral(" (*.jpeg);;Portable Network Graphics (*.png);;") + Txt(t_FilterBmp) +
           QStringLiteral(" (*.bmp);;") + tiff + QStringLiteral(" (*.tif);;") + tiff +
           QStringLiteral(" (*.tiff)");
}

const QString& TVerzeichnisSetup::EditText(TVerzeichnisFeld field) const {
    return FEdit[field];
}

void TVerzeichnisSetup::SetEditText(TVerzeichnisFeld field, const QString& text) {
    FEdit[field] = text;
}

QString TVerzeichnisSetup::ProjektFileName() const {
    return WithDelimiter(EditTSNP()) + ChangeFileExt(FileNameOf(FStartTMapBild), ".dmap");
}

QString TVerzeichnisSetup::ParentDir(const QString& path) {
    return FolderOf(WithoutDelimiter(FolderOf(path)));
}

QString TVerzeichnisSetup::CleanFileName(const QString& text, int mode, bool replaceUmlauts,
                                         bool allowEmpty) {
    if (mode != 2 && mode != 3)
        return ::CleanFileName(text, mode, replaceUmlauts, allowEmpty);
    // Only the two ends of the whole path are trimmed: a folder may well be named " M " and
    // typing "/P/ M /" must reach that folder.
    QStringList names = text.trimmed().split(Delim);
    for (QString& name : names)
        name = ReplaceForbiddenChars(name, mode, replaceUmlauts);
    const QString path = names.join(Delim);
    return path.isEmpty() && !allowEmpty ? QStringLiteral("noname") : path;
}

QString TVerzeichnisSetup::Resolve(const QString& path) const {
    if (path.isEmpty())
        return path;
    const QString full = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : FBaseDir + path);
    return path.endsWith(Delim) ? WithDelimiter(full) : full;
}

QString TVerzeichnisSetup::Relative(const QString& path) const {
    if (path.isEmpty())
        return path;
    const QString full = Resolve(path);
    if (TopFolder(full) != TopFolder(FBaseDir))
        return full;
    QString rel = QDir(FBaseDir).relativeFilePath(full);
    if (rel.isEmpty() || rel == QLatin1String("."))
        rel = QStringLiteral(".");
    return full.endsWith(Delim) ? WithDelimiter(rel) : rel;
}

bool TVerzeichnisSetup::FileExists(const QString& path) const {
    return !path.isEmpty() && QFileInfo(Resolve(path)).isFile();
}

bool TVerzeichnisSetup::DirExists(const QString& path) const {
    return !path.isEmpty() && QFileInfo(Resolve(path)).isDir();
}

void TVerzeichnisSetup::SetBaseDir(const QString& folder) {
    FBaseDir = WithDelimiter(Resolve(WithDelimiter(folder)));
}

void TVerzeichnisSetup::ProposeWorkingFolder() {
    // A working folder of another root (another project) is replaced by "tsn" beside the depth-map
    // folder; a sibling depth-map folder of the same root keeps it.
    if (ParentDir(EditTMap()) != ParentDir(EditTSNP()))
        FEdit[vzf_TSNP] = ParentDir(FStartTMapBild) + QStringLiteral("tsn/");
}

bool TVerzeichnisSetup::ShowWindow(IVerzeichnisDialog& window) {
    FDialogVisible = true;
    UpdateStatus();
    const bool ok = window.ShowModal(*this);
    FDialogVisible = false;
    return ok;
}

bool TVerzeichnisSetup::Execute(IUserDialogs& dialogs, IVerzeichnisDialog& window) {
    const QString monoFolder = FolderOf(FStartMonoBild);
    if (!monoFolder.isEmpty())
        FMonoInitialDir = monoFolder;
    else if (FMonoInitialDir.isEmpty())
        FMonoInitialDir = FBaseDir;
    const QString mono = ChoosePicture(dialogs, Txt(t_OpenMonoTitle), FMonoInitialDir);
    if (mono.isEmpty())
        return false;

    const QString tmapFolder = FolderOf(FStartTMapBild);
    if ((FTMapInitialDir.isEmpty() && tmapFolder.isEmpty()) ||
        ParentDir(tmapFolder) != ParentDir(FolderOf(mono)))
        FTMapInitialDir = ParentDir(FolderOf(mono));
    else
        FTMapInitialDir = tmapFolder;
    const QString tmap = ChoosePicture(dialogs, Txt(t_OpenTMapTitle), FTMapInitialDir);
    if (tmap.isEmpty())
        return false;

    // A window closed without OK must not leave the set-up naming the refused pair: the open
    // pair would be saved over it.
    const TSaved saved = Save();
    FStartMonoBild = mono;
    FStartTMapBild = tmap;
    FEdit[vzf_Mono] = FolderOf(mono);
    FEdit[vzf_TMap] = FolderOf(tmap);
    FRootDir = ParentDir(tmap);
    SetBaseDir(FRootDir);
    ProposeWorkingFolder();

    const bool ok = ShowWindow(window);
    if (!ok) {
        Restore(saved);
        return false;
    }
    for (QString& edit : FEdit)
        edit = WithDelimiter(Resolve(edit));
    FStartMonoBild = Resolve(FStartMonoBild);
    FStartTMapBild = Resolve(FStartTMapBild);
    return true;
}

int TVerzeichnisSetup::LabeledEditChange(TVerzeichnisFeld field, const QString& text, int caret) {
    const QString cleaned = CleanFileName(text, 3, false, true);
    FEdit[field] = cleaned;
    const qsizetype fromEnd = text.size() - qBound<qsizetype>(0, qsizetype(caret), text.size());
    UpdateStatus();
    return int(qBound<qsizetype>(0, cleaned.size() - fromEnd, cleaned.size()));
}

QString TVerzeichnisSetup::ChoosePicture(IUserDialogs& dialogs, const QString& title,
                                         const QString& startFolder) const {
    return Resolve(dialogs.ChooseOpenFile(title, Resolve(startFolder), OpenPictureFilter()));
}

bool TVerzeichnisSetup::OpenInField(IUserDialogs& dialogs, TVerzeichnisFeld field,
                                    const QString& title, QString& initialDir, QString& file) {
    // The field's folder once a folder is known, else the base folder.
    const bool known = !initialDir.isEmpty() || !FolderOf(file).isEmpty();
    initialDir = known ? FEdit[field] : FBaseDir;
    const QString chosen = ChoosePicture(dialogs, title, initialDir);
    if (chosen.isEmpty())
        return false;
    file = chosen;
    FEdit[field] = FolderOf(chosen);
    return true;
}

void TVerzeichnisSetup::ButtonOpenMonoClick(IUserDialogs& dialogs) {
    if (OpenInField(dialogs, vzf_Mono, Txt(t_OpenMonoTitle), FMonoInitialDir, FStartMonoBild))
        UpdateStatus();
}

void TVerzeichnisSetup::ButtonOpenTMapClick(IUserDialogs& dialogs) {
    if (!OpenInField(dialogs, vzf_TMap, Txt(t_OpenTMapTitle), FTMapInitialDir, FStartTMapBild))
        return;
    ProposeWorkingFolder();
    UpdateStatus();
}

void TVerzeichnisSetup::ButtonOpenTSNPClick(IUserDialogs& dialogs) {
    const QString folder = dialogs.ChooseFolder(Txt(t_AdjTSNDirCaption), Resolve(EditTSNP()));
    if (folder.isEmpty())
        return;
    FEdit[vzf_TSNP] = WithDelimiter(Resolve(folder));
    UpdateStatus();
}

void TVerzeichnisSetup::UpdateStatus() {
    if (FDialogVisible) {
        // Editing a folder field moves the chosen file to that folder.
        FStartMonoBild = WithDelimiter(EditMono()) + FileNameOf(FStartMonoBild);
        FStartTMapBild = WithDelimiter(EditTMap()) + FileNameOf(FStartTMapBild);
    }
    const bool same = FStartMonoBild == FStartTMapBild;
    FStatus.LabelMonobild = FileNameOf(FStartMonoBild);
    FStatus.LabelTMapBild = FileNameOf(FStartTMapBild);
    if (same) {
        FStatus.LabelMonobild += QLatin1Char(' ') + Txt(t_PictOpenStatus_TMap);
        FStatus.LabelTMapBild += QLatin1Char(' ') + Txt(t_PictOpenStatus_Mono);
    }
    FStatus.MonoRed = same || !FileExists(FStartMonoBild);
    FStatus.TMapRed = same || !FileExists(FStartTMapBild);
    if (!DirExists(EditTSNP()))
        FStatus.PanelTSNStatus = Txt(t_PictOpenStatus_New);
    else if (FileExists(ProjektFileName()))
        FStatus.PanelTSNStatus = Txt(t_PictOpenStatus_Adj);
    else
        FStatus.PanelTSNStatus = Txt(t_PictOpenStatus_Dir);
}

bool TVerzeichnisSetup::CloseQuery(IUserDialogs& dialogs) {
    QString found;
    if (FStartMonoBild == FStartTMapBild)
        found += Txt(t_ErrorPictOpen_Equ);
    if (!FileExists(FStartMonoBild))
        found += Txt(t_ErrorPictOpen_MonoNotFound);
    if (!FileExists(FStartTMapBild))
        found += Txt(t_ErrorPictOpen_TMapNotFound);
    if (found.isEmpty())
        return true;
    dialogs.ShowMessage(TMsgKind::mkError, FormatText(t_ErrorPictOpen_Dialog, {found}));
    return false;
}

bool TVerzeichnisSetup::ReadFromIni(const TIniFile& ini, const QString& iniFileName,
                                    IUserDialogs& dialogs, IVerzeichnisDialog& window) {
    QString root = TreeRootOfWorkState(ini, Resolve(iniFileName));
    if (root.isEmpty())
        root = WithDelimiter(Resolve(ini.ReadString(SecDir, QStringLiteral("RootDir"), FRootDir)));
    // A work-state file lies in the working folder just below the root: a project tree that
    // was moved or copied is found again from where the file is now.
    if (!DirExists(root) &&
        QFileInfo(iniFileName).suffix().compare(QLatin1String("dmap"), Qt::CaseInsensitive) == 0)
        root = ParentDir(Resolve(iniFileName));
    // No root at all (a first start) is nothing that moved: the base stays as it is.
    if (!root.isEmpty() && !DirExists(root)) {
        const TMsgButton answer =
            dialogs.Ask(TMsgKind::mkError, FormatText(t_WarningDirNotFound, {root}),
                        {TMsgButton::mbYes, TMsgButton::mbCancel}, TMsgButton::mbYes);
        const QString chosen = answer == TMsgButton::mbYes
                                   ? dialogs.ChooseFolder(FormatText(t_OldRootDir, {root}), root)
                                   : QString();
        if (chosen.isEmpty()) {
            ClearDirs(iniFileName);
            return false;
        }
        root = WithDelimiter(Resolve(chosen));
    }
    FRootDir = root;
    if (!root.isEmpty())
        SetBaseDir(root);

    // Older files name the folder the relative paths were written against.
    QString lookup =
        WithDelimiter(Resolve(ini.ReadString(SecDir, QStringLiteral("CurrentDir"), FBaseDir)));
    for (;;) {
        if (!DirExists(lookup)) {
            const TMsgButton answer =
                dialogs.Ask(TMsgKind::mkError, FormatText(t_WarningDirNotFound, {lookup}),
                            {TMsgButton::mbYes, TMsgButton::mbCancel}, TMsgButton::mbYes);
            if (answer != TMsgButton::mbYes) {
                ClearDirs(iniFileName);
                return false;
            }
            // The person points at the depth-map folder; the root is its parent.
            const QString chosen = dialogs.ChooseFolder(Txt(t_AdjTMapDirCaption), lookup);
            if (!chosen.isEmpty())
                lookup = ParentDir(WithDelimiter(Resolve(chosen)));
            continue;
        }
        SetBaseDir(lookup);
        FStartMonoBild =
            Resolve(ini.ReadString(SecPicture, QStringLiteral("Mono"), FStartMonoBild));
        FStartTMapBild =
            Resolve(ini.ReadString(SecPicture, QStringLiteral("Depthmap"), FStartTMapBild));
        QString tsn = ini.ReadString(QStringLiteral("FormVerzeichnis_LabeledEditTSNP"),
                                     QStringLiteral("Text"), EditTSNP());
        tsn = ini.ReadString(SecDir, QStringLiteral("TSN"), tsn);
        FEdit[vzf_TSNP] = WithDelimiter(Resolve(tsn));
        FEdit[vzf_Mono] = FolderOf(FStartMonoBild);
        FEdit[vzf_TMap] = FolderOf(FStartTMapBild);
        const bool monoOk = FStartMonoBild.isEmpty() || FileExists(FStartMonoBild);
        const bool tmapOk = FStartTMapBild.isEmpty() || FileExists(FStartTMapBild);
        if (monoOk && tmapOk)
            return true;

        const TMsgButton answer = dialogs.Ask(
            TMsgKind::mkError, FormatText(t_ErrorDatasNotFound, {FStartMonoBild, FStartTMapBild}),
            {TMsgButton::mbYes, TMsgButton::mbCancel}, TMsgButton::mbYes);
        if (answer != TMsgButton::mbYes || !ShowWindow(window)) {
            ClearDirs(iniFileName);
            return false;
        }
        for (QString& edit : FEdit)
            edit = WithDelimiter(Resolve(edit));
        FStartMonoBild = Resolve(FStartMonoBild);
        FStartTMapBild = Resolve(FStartTMapBild);
        SetBaseDir(ParentDir(EditTMap()));
        return true;
    }
}

void TVerzeichnisSetup::WriteToIni(TIniFile& ini) {
    // Relative to the root, against which ReadFromIni resolves them again.
    if (!FRootDir.isEmpty())
        SetBaseDir(FRootDir);
    ini.WriteQuoted(SecPicture, QStringLiteral("Mono"), Relative(FStartMonoBild));
    ini.WriteQuoted(SecPicture, QStringLiteral("Depthmap"), Relative(FStartTMapBild));
    ini.DeleteKey(SecDir, QStringLiteral("CurrentDir"));
    ini.WriteQuoted(SecDir, QStringLiteral("TSN"), Relative(EditTSNP()));
    ini.WriteQuoted(SecDir, QStringLiteral("RootDir"), FRootDir);
}

void TVerzeichnisSetup::ClearDirs(const QString& iniFileName) {
    FRootDir = FolderOf(Resolve(iniFileName));
    if (!FRootDir.isEmpty())
        SetBaseDir(FRootDir);
    for (QString& edit : FEdit)
        edit.clear();
    FStartMonoBild.clear();
    FStartTMapBild.clear();
}

TVerzeichnisSetup::TSaved TVerzeichnisSetup::Save() const {
    return {FStartMonoBild, FStartTMapBild, FRootDir, FBaseDir, {FEdit[0], FEdit[1], FEdit[2]}};
}

void TVerzeichnisSetup::Restore(const TSaved& saved) {
    FStartMonoBild = saved.Mono;
    FStartTMapBild = saved.TMap;
    FRootDir = saved.Root;
    FBaseDir = saved.Base;
    for (int i = 0; i < 3; ++i)
        FEdit[i] = saved.Edit[i];
}
