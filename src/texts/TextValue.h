#pragma once

#include <QString>

class TIniFile;

// Texts in language files are stored by EscapeIniText: quoted, with "<LF>" and "<TAB>" for line
// breaks and tabs. Reading takes the value as stored (so that a text beginning or ending with a
// double quote keeps it), drops a pair of single quotes written by hand around it, resolves the
// escapes and gives line breaks as "\n", the form the program's texts use.
// False (value untouched) when the key is missing.
bool ReadEscapedText(const TIniFile& ini, const QString& section, const QString& key,
                     QString& value);
QString ReadEscapedText(const TIniFile& ini, const QString& section, const QString& key,
                        const QString& def);
