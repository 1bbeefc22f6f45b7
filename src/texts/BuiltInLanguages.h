#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// The two languages built into the program. Their files under texts/lang are the one source of
// every built-in text: they are embedded as resources, written beside the program at every
// start, and the German one also supplies the compiled-in defaults of the message table.
enum class TBuiltInLanguage { blDeutsch, blEnglisch };

inline constexpr std::array<TBuiltInLanguage, 2> kBuiltInLanguages = {TBuiltInLanguage::blDeutsch,
                                                                      TBuiltInLanguage::blEnglisch};

// "Deutsch" and "Englisch": the language names, reserved for the built-in files.
QString BuiltInLanguageName(TBuiltInLanguage language);
// True for the name of a built-in language, in any letter case.
bool IsBuiltInLanguageName(const QString& name);
// The embedded file, byte for byte.
QByteArray BuiltInLanguageData(TBuiltInLanguage language);
// The file as the program writes it at start: the embedded one with this build's version in its
// header, so a language file tells which program wrote it.
QByteArray StampedBuiltInLanguageData(TBuiltInLanguage language);
// The language the environment's locale asks for: German when the first set of LC_ALL,
// LC_MESSAGES and LANG starts with "de", English otherwise.
TBuiltInLanguage BuiltInLanguageOfEnvironment();
