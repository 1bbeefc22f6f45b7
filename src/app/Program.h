#pragma once

#include "app/QtTranslations.h"
#include "base/Subscription.h"
#include "editor/ProgramStart.h"
#include "texts/LanguageSelect.h"

#include <QString>
#include <QStringList>

#include <memory>

class IUserDialogs;
class TAboutBox;
class TContourLinesWindow;
class TDataModuleMain;
class TFormCalcHoehenlinien;
class TFormEditBatch;
class TFormLanguageSelect;
class TFormMain;
class TFormMaskeMerge;
class TFormPreview;
class TFormVerzeichnis;
class TKeyHook;
class TMainHost;
class TMaskMergeWindow;
class TQtUserDialogs;

// The desktop program from start to end. Start makes, in this order, the splash window (the
// about window), the main window, the controller, the folder window, the about window, the
// preview window, the mask-merge, contour-line and batch windows; writes the built-in language
// files; reads the settings file (which reopens the last pair); then opens what the arguments
// ask for (a pair "MONO DEPTH", or on the very first start the sample pair). Showing the main
// window the first time opens a work-state file given as the first argument, completes the
// controller's start-up and closes the splash. Finish writes the settings file without the
// lists once the main window has closed.
class TProgram : private ILanguageHost {
public:
    struct TOptions {
        QString SettingsFile;  // the settings file (TProgramFiles::SettingsFile by default)
        QString SampleFolder;  // the bundled sample pair ("mono.jpg", "depth.png")
        QString SampleProject; // where the sample pair is copied (TProgramFiles by default)
        IUserDialogs* Dialogs = nullptr; // questions and messages; Qt dialogs by default
        bool Splash = true;
        bool LanguageStep = true;
    };

    explicit TProgram(TOptions options);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // Everything before the message loop. False when the program is to end at once (the person
    // declined a settings file of a newer format); ExitCode then says with which code.
    bool Start(const QStringList& arguments);
    // Shows the main window; its first showing runs the rest of the start-up.
    void Show();
    // After the main window has closed: the settings file, unless the program was ended early.
    void Finish();
    // Start, Show, the message loop, Finish; the program's exit code.
    int Run(const QStringList& arguments);
    int ExitCode() const;

    const TStartRequest& Request() const { return FRequest; }
    TFormMain& Main() { return *FMain; }
    TDataModuleMain& Dm() { return *FDm; }
    TMainHost& Host() { return *FHost; }
    TFormPreview& Preview() { return *FPreview; }
    TFormVerzeichnis& Verzeichnis() { return *FVerzeichnis; }
    TFormEditBatch& EditBatch() { return *FEditBatch; }
    TFormMaskeMerge& MaskeMerge() { return *FMaskeMerge; }
    TFormCalcHoehenlinien& CalcHoehenlinien() { return *FCalcHoehenlinien; }
    TAboutBox& About() { return *FAbout; }
    TAboutBox* Splash() { return FSplash.get(); }
    TFormLanguageSelect& LanguageWindow() { return *FLanguageWindow; }
    TLanguageSelect& Languages() { return *FLanguages; }
    // The program's side of the language choice: the windows a language is applied to.
    ILanguageHost& LanguageHost() { return *this; }

private:
    void CreateWindows();
    void OpenRequestedPair();
    void FormShow();
    // The texts of the current language in every window.
    void ApplyLanguage() override;
    QList<QObject*> LanguageTextRoots() const override;
    // Presets, masks and planes named by the program in another language take this one's names.
    void RenameDefaults();

    TOptions FOptions;
    TStartRequest FRequest;
    std::unique_ptr<TAboutBox> FSplash;
    std::unique_ptr<TFormMain> FMain;
    std::unique_ptr<TQtUserDialogs> FQtDialogs;
    std::unique_ptr<TMainHost> FHost;
    std::unique_ptr<TDataModuleMain> FDm;
    std::unique_ptr<TFormPreview> FPreview;
    // Windows of the main window (it owns and frees them).
    TFormVerzeichnis* FVerzeichnis = nullptr;
    TAboutBox* FAbout = nullptr;
    TFormMaskeMerge* FMaskeMerge = nullptr;
    TFormCalcHoehenlinien* FCalcHoehenlinien = nullptr;
    TFormEditBatch* FEditBatch = nullptr;
    TFormLanguageSelect* FLanguageWindow = nullptr;
    std::unique_ptr<TLanguageSelect> FLanguages;
    std::unique_ptr<TMaskMergeWindow> FMergeWindow;
    std::unique_ptr<TContourLinesWindow> FContourLines;
    std::unique_ptr<TKeyHook> FKeyHook;
    TQtTranslations FQtTranslations;
    TSubscription FDefaultNames;
};
