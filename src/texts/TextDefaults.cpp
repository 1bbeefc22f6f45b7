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
    case t_ErrorCalcHoeLin:
        return QStringLiteral("Fehler!\nUngültige Eingabewerte!\n\nHöhenlinien von - bis dürfen "
                              "nicht gleich sein.\n");
    case t_CalcHoeLinTabCapt:
        return QStringLiteral("Höhenlinie\tTiefenmap-Wert\tMaske");
    case t_ErrorCalcHoeLinMask:
        return QStringLiteral(
            "Fehler!\nEs konnten keine Masken zugeordnet werden!\n\nBenennen Sie die Masken "
            "entsprechend der Höhenlinien um.\nDer Zahlenwert der Höhenlinie muss in der "
            "Bezeichnung der entsprechenden Maske enthalten sein.");
    case t_RunInfoFirst:
        return QStringLiteral("Beginnend mit der ersten werden alle in der Liste genannten Masken "
                              "mit dem entsprechenden Tiefenmap-Wert gefüllt.\n\nMöchten Sie den "
                              "Prozess jetzt starten?");
    case t_RunInfoLast:
        return QStringLiteral("Beginnend mit der letzten werden alle in der Liste genannten Masken "
                              "mit dem entsprechenden Tiefenmap-Wert gefüllt.\n\nMöchten Sie den "
                              "Prozess jetzt starten?");
    default:
        return QString();
    }
}
