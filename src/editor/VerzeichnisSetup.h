#pragma once

#include <QString>

class IUserDialogs;
class IVerzeichnisDialog;
class TIniFile;

// The folder fields of the folder window, named after its controls.
enum TVerzeichnisFeld {
    vzf_Mono, // LabeledEditMono, "Monobild-Verzeichnis"
    vzf_TMap, // LabeledEditTMap, "Tiefenmap-Verzeichnis"
    vzf_TSNP, // LabeledEditTSNP, "Tessarin-Verzeichnis (Backup und Einstellungen)"
};

// What the folder window shows besides its three fields.
struct TVerzeichnisStatus {
    QString LabelMonobild; // mono file name, with "Identisch mit Tiefenmap!" when both are one
    bool MonoRed = true;   // drawn in red: missing, or the same file as the depth map
    QString LabelTMapBild; // depth-map file name, with "Identisch mit Monobild!"
    bool TMapRed = true;
    QString PanelTSNStatus; // state of the working folder
};

// The folder set-up of the editor (the state behind the folder window TFormVerzeichnis): the
// current pair's files, the root folder and the three folders (mono, depth map, working folder
// for backups and work-state files). It proposes the usual project layout (root holding the mono
// folder, the depth-map folder and the working folder "tsn" side by side), checks the choice, and
// stores itself in the sections Picture and Dir of settings and work-state files, relative to
// the root, so that a project tree can be moved or copied and still opens.
//
// Relative paths are resolved against one base folder held here (set by choosing a pair,
// writing, reading and ClearDirs), never against the process's current folder, so nothing else
// in the program depends on it. Paths are absolute Linux paths; folders end in "/".
//
// User-interface thread only.
class TVerzeichnisSetup {
public:
    // base: the folder relative paths resolve against until a pair sets one (the program's
    // start folder).
    explicit TVerzeichnisSetup(const QString& base = {});

    const QString& StartMonoBild() const { return FStartMonoBild; }
    void SetStartMonoBild(const QString& value) { FStartMonoBild = value; }
    const QString& StartTMapBild() const { return FStartTMapBild; }
    void SetStartTMapBild(const QString& value) { FStartTMapBild = value; }
    // Ends in "/" once set; empty while no root is known.
    const QString& RootDir() const { return FRootDir; }
    void SetRootDir(const QString& value) { FRootDir = value; }
    const QString& BaseDir() const { return FBaseDir; }

    // The texts of the three folder fields (LabeledEditMono, LabeledEditTMap, LabeledEditTSNP).
    const QString& EditText(TVerzeichnisFeld field) const;
    void SetEditText(TVerzeichnisFeld field, const QString& text);
    const QString& EditMono() const { return EditText(vzf_Mono); }
    const QString& EditTMap() const { return EditText(vzf_TMap); }
    const QString& EditTSNP() const { return EditText(vzf_TSNP); }

    // The work-state file of the pair: the working folder + the depth map's file name with the
    // extension ".dmap".
    QString ProjektFileName() const;

    // True while the window is shown: the file paths then follow the folder fields.
    bool DialogVisible() const { return FDialogVisible; }
    const TVerzeichnisStatus& Status() const { return FStatus; }

    // The parent of the folder a path names: for "/A/TM/x.png" and "/A/TM/" alike "/A/". Empty
    // for a path without a folder part.
    static QString ParentDir(const QString& path);
    // CleanFileName of the text table for the folder fields: modes 2 and 3 (folder paths) keep
    // the path delimiter "/", trim the two ends of the whole path only and replace the
    // forbidden characters of each folder name (blanks next to a "/" stay); any other mode
    // cleans a plain file name, "/" included.
    static QString CleanFileName(const QString& text, int mode, bool replaceUmlauts,
                                 bool allowEmpty);

    // Lets the person choose the mono image, then the depth map, proposes the folders and shows
    // the window. True when it closed with OK; cancelling a file choice or the window leaves
    // everything as it was and returns false (the open pair keeps its files and folders).
    bool Execute(IUserDialogs& dialogs, IVerzeichnisDialog& window);

    // Handlers of the window. LabeledEditChange stores the cleaned text of a typed field and
    // returns the caret position, kept at the same distance from the end of the text.
    int LabeledEditChange(TVerzeichnisFeld field, const QString& text, int caret);
    void ButtonOpenMonoClick(IUserDialogs& dialogs);
    void ButtonOpenTMapClick(IUserDialogs& dialogs);
    void ButtonOpenTSNPClick(IUserDialogs& dialogs);
    // Refreshes Status() (and, while the window is shown, moves the files to the fields' folders).
    void UpdateStatus();
    // The checks of the confirm button: false, after an error message, when mono image and depth
    // map are the same file or either does not exist.
    bool CloseQuery(IUserDialogs& dialogs);

    // Restores the state from the folder sections of a settings or work-state file
    // (iniFileName), asking the person when the root folder or the pictures have moved. True
    // when a usable state was restored; false after ClearDirs when the person declined.
    bool ReadFromIni(const TIniFile& ini, const QString& iniFileName, IUserDialogs& dialogs,
                     IVerzeichnisDialog& window);
    // Writes the sections Picture and Dir: the two files and the working folder relative to the
    // root, the root absolute.
    void WriteToIni(TIniFile& ini);
    // Forgets the folders after a refused restore: the root becomes the INI file's folder, the
    // fields and files are emptied.
    void ClearDirs(const QString& iniFileName);

    // The filter of the picture-open dialogs in the current language.
    static QString OpenPictureFilter();

private:
    // What Execute puts back when the window is closed without OK.
    struct TSaved {
        QString Mono, TMap, Root, Base;
        QString Edit[3];
    };
    TSaved Save() const;
    void Restore(const TSaved& saved);

    bool ShowWindow(IVerzeichnisDialog& window);
    QString ChoosePicture(IUserDialogs& dialogs, const QString& title,
                          const QString& startFolder) const;
    // A button's picture choice: file and field take the chosen file and its folder.
    bool OpenInField(IUserDialogs& dialogs, TVerzeichnisFeld field, const QString& title,
                     QString& initialDir, QString& file);
    void ProposeWorkingFolder();
    void SetBaseDir(const QString& folder);
    // Absolute against the base folder (empty stays empty); a trailing "/" is kept.
    QString Resolve(const QString& path) const;
    // Relative to the base folder, or absolute for a path under another top folder.
    QString Relative(const QString& path) const;
    bool FileExists(const QString& path) const;
    bool DirExists(const QString& path) const;

    QString FStartMonoBild;
    QString FStartTMapBild;
    QString FRootDir;
    QString FBaseDir;
    QString FEdit[3];
    // Start folders the two picture-open dialogs remember between uses.
    QString FMonoInitialDir;
    QString FTMapInitialDir;
    bool FDialogVisible = false;
    TVerzeichnisStatus FStatus;
};
