#pragma once

#include <QString>

// Text to INI value: an empty text stays empty; otherwise every tab becomes "<TAB>", the text is
// enclosed in double quotes, then every CR LF pair and every remaining CR becomes "<LF>".
// (A lone LF, the Linux line break, is treated like CR LF so that line breaks survive.)
QString EscapeIniText(const QString& text);

// INI value to text: an empty value stays empty; otherwise "<TAB>" becomes a tab and "<LF>"
// becomes CR LF (both without regard to case), then one leading and one trailing double quote
// are removed if present.
QString UnescapeIniText(const QString& value);

// End marker of numbered item keys: reading a key with it as default and getting it back means
// the key is missing.
inline const QString& IniEndMarker() {
    static const QString marker = QStringLiteral("{A73244FA-382D-46FA-BE17-5C64137D999B}Korvanet");
    return marker;
}

// Numbered keys: key + "_" + index as three decimal digits (Items_000).
QString NumberedKey(const QString& key, int index);
