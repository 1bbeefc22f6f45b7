#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class IUserDialogs;
class QObject;
class TText;

// The language window: a sorted drop-down list of the languages and an "add language" button.
class ILanguageWindow {
public:
    virtual ~ILanguageWindow() = default;

    // Shows the window modally with one of the languages selected; returns the entry selected
    // when it closes. While it is shown, its "add language" button (enabled when
    // allowNewLanguage) calls TLanguageSelect::NewLanguage with the entry selected then.
    virtual QString ShowLanguageChoice(const QStringList& languages, const QString& selected,
                                       bool allowNewLanguage) = 0;
    virtual bool IsLanguageChoiceShown() const = 0;
    // Gives the shown window a new list and selection.
    virtual void UpdateLanguageChoice(const QStringList& languages, const QString& selected) = 0;
};

// What the language choice needs of the rest of the program.
class ILanguageHost {
public:
    virtual ~ILanguageHost() = default;

    // Applies the message table and the current language file to every window at once.
    virtual void ApplyLanguage() = 0;
    // The objects whose control texts a new language file receives, in order: the controller,
    // the main window, the folder, mask-merge, contour-line, about, splash, preview, language
    // and batch windows.
    virtual QList<QObject*> LanguageTextRoots() const = 0;
};

// The language logic of the program: the start-up step that writes the built-in language files,
// the language choice, and new languages made from the current texts.
class TLanguageSelect {
public:
    TLanguageSelect(TText& text, IUserDialogs& dialogs, ILanguageWindow& window,
                    ILanguageHost& host);

    // Start-up: writes the built-in German and English files beside the program (replacing
    // them, so they always match the program), reads the language of the settings file, and
    // shows the version warning, or the language choice when no usable language is set.
    void InitExecute();
    // The language choice: lists the language files, shows the window, makes the chosen
    // language the current one in the settings file, reads and applies it.
    void Execute();
    // The "add language" button is offered only when the choice was opened from the menu.
    void SetNewLanguageEnabled(bool enabled) { FNewLanguageEnabled = enabled; }
    // A new language, starting from the texts of the chosen entry: asks for its name, writes
    // (or completes) its file with every text of the program, and offers it for translation.
    void NewLanguage(const QString& chosenEntry);

    // The language names of the language files present.
    static QStringList AvailableLanguages();
    // Writes the built-in files; false when one could not be written (which one and why in
    // fileName and error).
    static bool WriteBuiltInFiles(QString* error = nullptr, QString* fileName = nullptr);
    // Shows the warning when the current language file has another layout stamp.
    void ShowVersionWarning();

    // Debugging aids of the program: dump every control text and the message table into
    // "<program>_DE_Text_0.INI", and read the about window's texts and the message table back
    // from "<program>_DE.INI".
    bool WriteTextDump(const QList<QObject*>& roots);
    void ReadTextDump(QObject* aboutWindow);

private:
    // Makes the language current in the settings file; false after showing why it failed.
    bool StoreLanguage(const QString& language);
    void ShowSaveError(const QString& error, const QString& fileName);

    TText& FText;
    IUserDialogs& FDialogs;
    ILanguageWindow& FWindow;
    ILanguageHost& FHost;
    bool FNewLanguageEnabled = false;
};
