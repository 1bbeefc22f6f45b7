#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

// Qt's own texts (standard buttons, the file and colour dialogs, key names such as "PgUp") in
// the program's language: Qt's German translations for the German language, Qt's built-in
// English for every other. Applying another language replaces the translation at run time;
// Qt then tells every window to retranslate its own texts.
//
// User-interface thread only.
class TQtTranslations {
public:
    TQtTranslations() = default;
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

    // language: the program's language name ("Deutsch", "Englisch", a made one; empty while
    // the compiled-in German texts are shown).
    void Apply(const QString& language);
    // The Qt locale whose translations are loaded, empty for none.
    const QString& Locale() const { return FLocale; }

private:
    std::unique_ptr<QTranslator> FTranslator;
    QString FLocale;
};
