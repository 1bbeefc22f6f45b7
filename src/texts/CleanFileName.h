#pragma once

#include <QString>

// Makes a text usable as (part of) a file name. Blanks at both ends are trimmed and every
// character of the mode's forbidden set becomes an underscore:
//   mode 2: ? * < / | > " and the blank;
//   mode 3: the same without the blank;
//   any other mode: ? * < / | \ > . : " and the blank.
// With replaceUmlauts the German umlauts and ß are spelt out (ä -> ae, ß -> ss, Ä -> Ae ...).
// An empty result becomes "noname" unless allowEmpty.
QString CleanFileName(const QString& text, int mode, bool replaceUmlauts, bool allowEmpty);

// The character replacement of CleanFileName alone: no trimming, never "noname". For the
// folder names inside a typed path, whose blanks are part of the name.
QString ReplaceForbiddenChars(const QString& text, int mode, bool replaceUmlauts);

// The name of a new language as typed by the user, made fit for its file name: mode 3 with
// umlauts spelt out and never empty, then every underscore becomes a blank (the language name is
// read back from the text after the file name's last underscore) and the ends are trimmed again;
// a name left empty by that becomes "noname" too.
QString CleanLanguageName(const QString& text);
