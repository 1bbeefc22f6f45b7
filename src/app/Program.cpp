#include "app/Program.h"

#include "app/AboutBox.h"
#include "app/ContourLinesWindow.h"
#include "app/ControlTextMapping.h"
#include "app/FormCalcHoehenlinien.h"
#include "app/FormEditBatch.h"
#include "app/FormLanguageSelect.h"
#include "app/FormMain.h"
#include "app/FormMaskeMerge.h"
#include "app/FormPreview.h"
#include "app/FormVerzeichnis.h"
#include "app/KeyHook.h"
#include "app/MainHost.h"
#include "app/MaskMergeWindow.h"
#include "app/PreviewModeBar.h"
#include "app/PreviewStereo.h"
#include "app/QtUserDialogs.h"
#include "editor/DataModuleMain.h"
#include "editor/DefaultNames.h"
#include "editor/EbeneAdjust.h"
#include "editor/MaskActions.h"
#include "editor/PairOpening.h"
#include "editor/PanelEditing.h"
#include "editor/StateFiles.h"
#include "editor/ToolAdjust.h"
#include "model/MesspunktTypes.h"
#include "texts/ProgramFiles.h"
#include "texts/Text.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

#include <algorithm>

TProgram::TProgram(TOptions options) : FOptions(std::move(options)) {
    // Language files and state files address the program's controls by their classes.
    RegisterControlTextMapping();
    if (FOptions.SettingsFile.isEmpty())
        FOptions.SettingsFile = TProgramFiles::SettingsFile();
    if (FOptions.SampleProject.isEmpty())
        FOptions.SampleProject = TProgramFiles::SampleProjectFolder();
}

TProgram::~TProgram() {
    if (FKeyHook)
        qApp->removeEventFilter(FKeyHook.get());
    // The windows that show the controller's bitmaps go before the controller; the main window
    // takes its own windows with it.
    FContourLines.reset();
    FMergeWindow.reset();
    FMain.reset();
    FPreview.reset();
    FDm.reset();
}

int TProgram::ExitCode() const {
    return FHost ? FHost->ExitCode() : -1;
}

void TProgram::CreateWindows() {
    if (FOptions.Splash) {
        FSplash = std::make_unique<TAboutBox>(nullptr, TAboutBox::TKind::Splash);
        FSplash->ShowSplash();
    }
    FMain = std::make_unique<TFormMain>();
    FQtDialogs = std::make_unique<TQtUserDialogs>(FMain.get());
    IUserDialogs& dialogs = FOptions.Dialogs ? *FOptions.Dialogs : *FQtDialogs;
    FHost = std::make_unique<TMainHost>(*FMain);
    FDm = std::make_unique<TDataModuleMain>(dialogs, *FHost, FOptions.SettingsFile);
    // A work-state file written in another language brings its default names along: they are
    // shown in this one before the windows show the lists.
    FDefaultNames = FDm->AddStateLoadedHandler([this] { RenameDefaults(); });

    FVerzeichnis = new TFormVerzeichnis(dialogs, FMain.get());
    FAbout = new TAboutBox(FMain.get());
    FPreview = std::make_unique<TFormPreview>();
    FPreview->setWindowIcon(FMain->windowIcon());
    FMaskeMerge = new TFormMaskeMerge(FMain.get());
    FCalcHoehenlinien = new TFormCalcHoehenlinien(FMain.get());
    FLanguageWindow = new TFormLanguageSelect(FMain.get());
    FEditBatch = new TFormEditBatch(dialogs, FMain.get());
    FHost->SetWindows(FVerzeichnis, FAbout, FPreview.get(), FEditBatch);

    FMergeWindow = std::make_unique<TMaskMergeWindow>(*FMaskeMerge);
    FDm->MaskActions().SetMergeDialog(FMergeWindow.get());
    FContourLines = std::make_unique<TContourLinesWindow>(*FCalcHoehenlinien, *FDm);
    FDm->Actions().SetHandler(QStringLiteral("ActionHoehenlinien"),
                              [this] { FContourLines->Show(); });
    FEditBatch->SetTestRun([this](const TBatchData& batch) {
        FDm->BatchRun().BatchFileRun(batch, FDm->Verzeichnis().StartMonoBild(),
                                     FDm->Verzeichnis().StartTMapBild(), FDm->Dialogs(),
                                     FDm->Verzeichnis().RootDir());
    });
    ILanguageHost& languageHost = *this;
    FLanguages = std::make_unique<TLanguageSelect>(TText::Instance(), dialogs, *FLanguageWindow,
                                                   languageHost);
    FLanguageWindow->SetOnNewLanguage(
        [this](const QString& entry) { FLanguages->NewLanguage(entry); });
    FDm->Actions().SetHandler(QStringLiteral("ActionAdjustLanguage"), [this] {
        FLanguages->SetNewLanguageEnabled(true);
        FLanguages->Execute();
        FDm->UpdateActions();
    });
    FMain->Bind(*FDm, FPreview.get(), FMergeWindow.get(), FEditBatch);
    // The stereo mode of the preview; the window owns it.
    TDataModuleMain* dm = FDm.get();
    auto* stereo = new TPreviewStereo(*FPreview, dm->PreviewMaker(), dm->Anaglyphe(), [dm] {
        dm->PinselDraw().AddPreview(&dm->PreviewMaker(), false, false);
        dm->UpdateActions(); // the preview's caption names the mode
    });
    stereo->RegisterState(dm->StateFiles());
    FMain->SetOnFirstShow([this] { FormShow(); });
    FKeyHook = std::make_unique<TKeyHook>(*FDm);
    qApp->installEventFilter(FKeyHook.get());
}

bool TProgram::Start(const QStringList& arguments) {
    FRequest =
        StartRequestOf(arguments, QFileInfo::exists(FOptions.SettingsFile), FOptions.SampleFolder);
    CreateWindows();

    if (FOptions.LanguageStep) {
        // The language choice of a first start is a window of its own: the splash steps aside.
        if (FSplash)
            FSplash->hide();
        FLanguages->InitExecute();
        if (FSplash)
            FSplash->ShowSplash();
    }
    ApplyLanguage();

    if (!FDm->LoadIniFile(FOptions.SettingsFile, true) || FDm->Terminated())
        return false;
    OpenRequestedPair();
    return !FDm->Terminated();
}

void TProgram::OpenRequestedPair() {
    QString mono = FRequest.Mono, depth = FRequest.Depth;
    if (FRequest.Kind == TStartRequest::srSample &&
        !PrepareSamplePair(FOptions.SampleFolder, FOptions.SampleProject, mono, depth))
        return;
    if (FRequest.Kind != TStartRequest::srPair && FRequest.Kind != TStartRequest::srSample)
        return;
    // A pair the settings file reopened is left the usual way first.
    TVerzeichnisSetup setup = FDm->Verzeichnis();
    SetUpPairFiles(setup, mono, depth);
    FDm->OpenPair(setup);
}

void TProgram::Show() {
    // Most of the screen for the picture, never less than the window's smallest size.
    const QRect screen = FMain->screen()->availableGeometry();
    FMain->resize(std::max(TFormMain::MinWidth, screen.width() * 9 / 10),
                  std::max(TFormMain::MinHeight, screen.height() * 9 / 10));
    FMain->show();
}

void TProgram::FormShow() {
    if (FRequest.Kind == TStartRequest::srDMap)
        FDm->LoadDMap(FRequest.Depth);
    FDm->InitMesspunkte();
    if (FSplash)
        FSplash->close();
}

void TProgram::ApplyLanguage() {
    FQtTranslations.Apply(TText::Instance().Language());
    // Default names the program gave follow the language; the panels below show them.
    RenameDefaults();
    for (QObject* root : LanguageTextRoots())
        TText::Instance().ReadComp(root);
    // Texts built from values (depths, sums, the plane panel's close or discard) now hold
    // the file's placeholders: show the values again.
    TPanelEditing& panels = FDm->PanelEditing();
    for (int i = 0; i < MessPunktCount; ++i)
        panels.Messpunkt(i).HandlerOnChange();
    panels.ToolAdjust().ReadFromStoredata();
    panels.EbeneAdjust().ReadFromStoredata();
    FDm->Action(QStringLiteral("ActionEbeneAdjust_Cancel"))
        ->setText(panels.EbeneAdjust().CancelCaption());
    FAbout->UpdateTexts();
    if (FSplash)
        FSplash->UpdateTexts();
    FDm->PairOpening().ShowLayerCaptions();
    if (auto* bar = FPreview->findChild<TPreviewModeBar*>())
        bar->ShowTexts();
    FMain->ShowTexts();
    FDm->UpdateActions();
}

void TProgram::RenameDefaults() {
    TDataModuleMain& dm = *FDm;
    if (RenameDefaultNames(dm.ToolList(), dm.MaskenList(), dm.EbeneList(), dm.AktToolData()) > 0)
        dm.UpdateMaskList();
}

QList<QObject*> TProgram::LanguageTextRoots() const {
    QList<QObject*> roots = {FDm.get(),   FMain.get(),       FVerzeichnis,
                             FMaskeMerge, FCalcHoehenlinien, FAbout};
    if (FSplash)
        roots << FSplash.get();
    roots << FPreview.get() << FLanguageWindow << FEditBatch;
    return roots;
}

void TProgram::Finish() {
    if (FDm && !FDm->Terminated())
        FDm->StateFiles().SaveProgramPart();
}

int TProgram::Run(const QStringList& arguments) {
    if (!Start(arguments))
        return ExitCode() >= 0 ? ExitCode() : 0;
    Show();
    const int code = QApplication::exec();
    Finish();
    return ExitCode() >= 0 ? ExitCode() : code;
}
