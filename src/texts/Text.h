#pragma once

#include "texts/TextBez.h"

#include <QString>
#include <QStringList>

#include <array>

// The message table: one text per TTextBez key. Starts with the compiled-in German texts; a
// language file replaces them (see the language support of the program). Texts hold real line
// breaks and tabs; "%s" marks the places of arguments.
class TText {
public:
    TText();

    const QString& Get(TTextBez key) const { return FTxt[std::size_t(key)]; }
    void Set(TTextBez key, const QString& text) { FTxt[std::size_t(key)] = text; }
    // Restores the compiled-in German texts.
    void ResetToDefaults();

    // The process-wide table.
    static TText& Instance();

private:
    std::array<QString, TTextBez_Count> FTxt;
};

// The compiled-in German text of a key.
QString DefaultGermanText(TTextBez key);

// The current text of a key.
inline const QString& Txt(TTextBez key) {
    return TText::Instance().Get(key);
}

// The text with each "%s" replaced by the next argument, in order (missing arguments leave the
// rest empty). Arguments are inserted literally: a "%s" inside an argument is not expanded.
QString FormatText(const QString& text, const QStringList& args);
inline QString FormatText(TTextBez key, const QStringList& args) {
    return FormatText(Txt(key), args);
}
