/*
 * Drives language handling through TText, the dialogs, the language window and the host.
 * InitExecute writes the built-in files, reads the language, and then either warns or opens the
 * choice. Execute and NewLanguage each store the language in the settings file with StoreLanguage
 * before calling FText.ReadLanguage, and stop once ShowSaveError has reported a failed store.
 * NewLanguage ends by calling Execute, which then only refreshes the window that is still shown.
 */
#include "texts/LanguageSelect.h"

#include "base/IniFile.h"
#include "base/UserDialogs.h"
#include "texts/CleanFileName.h"
#include "texts/ComponentTexts.h"
#include "texts/IniHeader.h"
#include "texts/ProgramFiles.h"
#include "texts/Text.h"

#include <QFileInfo>
#include <QSaveFile>

TLanguageSelect::TLanguageSelect(TText& text, IUserDialogs& dialogs, ILanguageWindow& window,
                                 ILanguageHost& host)
    : FText(text), FDialogs(dialogs), FWindow(window), FHost(host) {}

QStringList TLanguageSelect::AvailableLanguages() {
    QStringList names;
    for (const QString& file : TProgramFiles::LanguageFiles())
        names << TProgramFiles::LanguageName(file);
    return names;
}

bool TLanguageSelect::WriteBuiltInFiles(QString* error, QString* failedFile) {
    bool ok = true;
    // QSaveFile replaces a file only on commit, so a failed write leaves the old file in place.
    // The loop goes on after a failure, and error and failedFile keep the first failure.
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        const QString fileName = TProgramFiles::LanguageFile(BuiltInLanguageName(language));
        const QByteArray data = StampedBuiltInLanguageData(language);
        QSaveFile file(fileName);
        if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
            continue;
        if (ok) {
            if (error)
                *error = file.errorString();
            if (failedFile)
                *failedFile = fileName;
        }
        ok = false;
    }
    return ok;
}

void TLanguageSelect::InitExecute() {
    QString error;
    QString fileName;
    if (!WriteBuiltInFiles(&error, &fileName))
        ShowSaveError(error, fileName);
    // The files may have changed with this program version: read the language now.
    FText.ReadLanguage();
    // The choice opens only when the current language has no file and TText asks for the dialog;
    // in every other case only the version check runs.
    if (QFileInfo(FText.LangFile()).isFile() || !FText.IsLangOpenDialog())
        ShowVersionWarning();
    else
        Execute();
}

void TLanguageSelect::Execute() {
    const QStringList languages = AvailableLanguages();
    // Keeps the current language when a file lists it, else takes the first listed, else empty.
    // With files for A and B and a current language C that has no file, A is preselected.
    QString chosen = languages.contains(FText.Language()) ? FText.Language()
                     : languages.isEmpty()                ? QString()
                                                          : languages.first();
    // While the modal window is open (NewLanguage reached from its button), the window only gets
    // the new list. chosen stays the preselection, and that is what gets stored.
    if (FWindow.IsLanguageChoiceShown())
        FWindow.UpdateLanguageChoice(languages, chosen);
    else
        chosen = FWindow.ShowLanguageChoice(languages, chosen, FNewLanguageEnabled);
    if (!StoreLanguage(chosen))
        return;
    FText.ReadLanguage();
    FHost.ApplyLanguage();
    ShowVersionWarning();
}

void TLanguageSelect::ShowVersionWarning() {
    if (FText.IsVersionsValid())
        return;
    FDialogs.ShowMessage(TMsgKind::mkWarning,
                         FormatText(FText.Get(t_WarningLanguageVersInvalid),
                                    {FText.LangFile(), FText.Language(), FText.Language()}));
}

void TLanguageSelect::NewLanguage(const QString& chosenEntry) {
    // The new file starts from the texts of the chosen language.
    if (!StoreLanguage(chosenEntry))
        return;
    FText.ReadLanguage();
    FHost.ApplyLanguage();

    QString answer;
    if (!FDialogs.InputQuery(FText.Get(t_LangNew), FText.Get(t_LangBez), answer) ||
        answer.isEmpty())
        return;
    const QString name = CleanLanguageName(answer);
    // Built-in names are refused, because WriteBuiltInFiles replaces those files at every start.
    if (IsBuiltInLanguageName(name)) {
        FDialogs.ShowMessage(TMsgKind::mkError,
                             FormatText(FText.Get(t_ErrorNewLaguage),
                                        {BuiltInLanguageName(TBuiltInLanguage::blDeutsch),
                                         BuiltInLanguageName(TBuiltInLanguage::blEnglisch)}));
        return;
    }
    const QString fileName = TProgramFiles::LanguageFile(name);
    // An existing file is kept unless the user answers Yes.
    if (QFileInfo::exists(fileName) &&
        FDialogs.Ask(TMsgKind::mkConfirmation,
                     FormatText(FText.Get(t_QuestLangOverride), {fileName}),
                     {TMsgButton::mbYes, TMsgButton::mbNo}, TMsgButton::mbYes) != TMsgButton::mbYes)
        return;

    // Only missing keys are added: an existing file is completed, its translations stay.
    TIniFile ini(fileName);
    // Written in order: the header without a language key, the message table, then each root's
    // control texts.
    WriteIniHeader(ini);
    FText.WriteToIni(ini);
    for (QObject* root : FHost.LanguageTextRoots())
        SaveCompTexte(root, ini);
    if (!ini.UpdateFile()) {
        ShowSaveError(ini.LastError(), fileName);
        return;
    }
    FDialogs.ShowMessage(TMsgKind::mkInformation, FormatText(FText.Get(t_LangEdit), {fileName}));
    // The new name becomes current only after its file is written. Execute then refreshes the
    // shown list so that it includes the new file.
    if (!StoreLanguage(name))
        return;
    FText.ReadLanguage();
    Execute();
}

bool TLanguageSelect::StoreLanguage(const QString& language) {
    const QString settings = TProgramFiles::SettingsFile();
    TIniFile ini(settings);
    WriteIniHeader(ini, language);
    if (ini.UpdateFile())
        return true;
    ShowSaveError(ini.LastError(), settings);
    return false;
}

void TLanguageSelect::ShowSaveError(const QString& error, const QString& fileName) {
    // A file whose folder could not be made fails for the reason the folder failed.
    const QString problem = TProgramFiles::FolderProblem();
    // When the file's folder does not exist and FolderProblem has a reason, that reason is shown
    // instead of the file error.
    const bool noFolder = !QFileInfo(QFileInfo(fileName).absolutePath()).isDir();
    FDialogs.ShowMessage(TMsgKind::mkError,
                         FormatText(FText.Get(t_ErrorFileSave),
                                    {noFolder && !problem.isEmpty() ? problem : error, fileName}));
}

bool TLanguageSelect::WriteTextDump(const QList<QObject*>& roots) {
    // Control texts come first, then the message table, into a fixed name beside the data stem.
    QString fileName = TProgramFiles::BasePath() + QStringLiteral("_DE_Text_0.INI");
    TIniFile ini(fileName);
    for (QObject* root : roots)
        SaveCompTexte(root, ini);
    FText.WriteToIni(ini);
    if (ini.UpdateFile())
        return true;
    ShowSaveError(ini.LastError(), fileName);
    return false;
}

void TLanguageSelect::ReadTextDump(QObject* aboutWindow) {
    const QString fileName = TProgramFiles::BasePath() + QStringLiteral("_DE.INI");
    // A missing dump file is skipped silently; the about window and the message table keep their
    // texts.
    if (!QFileInfo(fileName).isFile())
        return;
    const TIniFile ini(fileName);
    ReadCompTexte(aboutWindow, ini);
    FText.ReadFromIni(ini);
}
