#include "texts/Text.h"

// Compiled-in German texts. "\n" is a line break.
QString DefaultGermanText(TTextBez key) {
    switch (key) {
    case t_ErrorFileFomat:
        return QStringLiteral("Das Dateiformat von: \"%s\"\n wird nicht unterstützt!");
    case t_ErrorSize:
        return QStringLiteral(
            "Fehler!\nUnterschiedliche Bildgrößen!\nMonobild: \"%s\" \n * Größe: %sx%s \n"
            "Tiefenmap: \"%s\" \n * Größe: %sx%s  \n\nHinweis\nBeide Bilder müssen die "
            "gleichen Abmessungen besitzen.\n - Öffnen Sie ein passendes Bildpaar oder\n - "
            "passen Sie mit einem Bildbearbeitungsprogramm die Bildgrößen an\n - und öffnen Sie "
            "es dann erneut.\n");
    default:
        return QString();
    }
}
