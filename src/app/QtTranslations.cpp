/*
 * Keeps at most one Qt translator installed, matching the program's language. German, or no
 * language yet, loads Qt's "qtbase_de" translations; any other language removes them. FLocale
 * records what is loaded, so repeated calls with an unchanged outcome return early.
 */
#include "app/QtTranslations.h"

#include "texts/BuiltInLanguages.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TQtTranslations::~TQtTranslations() {
    if (FTranslator)
        QCoreApplication::removeTranslator(FTranslator.get());
}

void TQtTranslations::Apply(const QString& language) {
    // No language yet means the compiled-in German texts.
    const bool german =
        language.isEmpty() || language.compare(BuiltInLanguageName(TBuiltInLanguage::blDeutsch),
                                               Qt::CaseInsensitive) == 0;
    const QString locale = german ? QStringLiteral("de") : QString();
    // Also true for two non-German languages in a row: both give an empty locale, so nothing is
    // removed or reloaded.
    if (locale == FLocale)
        return;
    if (FTranslator) {
        QCoreApplication::removeTranslator(FTranslator.get());
        FTranslator.reset();
    }
    // Cleared before the load, so a failed load leaves FLocale empty, matching no translator
    // installed.
    FLocale.clear();
    if (locale.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    // Without Qt's translations installed Qt simply stays English.
    if (!translator->load(QStringLiteral("qtbase_") + locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    // Owned here until the next Apply or the destructor removes it from the application.
    FTranslator = std::move(translator);
    FLocale = locale;
}
