/*
 * Maps each text key to its compiled-in German text, which stays in use until a language file
 * replaces it. Placeholders appear as "%s" and are filled by FormatText strictly in order, so a
 * translation has to keep both their count and their order. Keys that share a case label share a
 * default text. A language file still reads each of those keys separately, so a translation can
 * give them different texts.
 */
#include "texts/Text.h"

// Compiled-in German texts, the fallback until a language file has been read. "\n" is a line
// break, "\t" a tab; each "%s" is filled by FormatText in order.
QString DefaultGermanText(TTextBez key) {
    // Each case returns at once, and the only break is the one for the last two labels.
    switch (key) {
    case t_Version:
        return QStringLiteral("Version:");
    case t_ProgrVersion:
        return QStringLiteral("Programmversion:");
    case t_DateiVersion:
        return QStringLiteral("Dateiversion:");
    case t_SprachVersion:
        return QStringLiteral("Sprachversion:");
    case t_ErrorFileFomat:
        // One placeholder, the file name, which the text puts in quotes.
        return QStringLiteral("Das Dateiformat von: \"%s\"\n"
                              " wird nicht unterstützt!");
    case t_ErrorVersion:
        // Seven placeholders in order: first the file name, then for the version in use two values
        // after "Programmversion:" and one after "Dateiversion:", then the same three for the
        // version that wrote the file.
        return QStringLiteral(
            "Warnung!\n\n"
            "Die Datei: %s\n"
            "wurde mit einer neueren Programmversion erstellt!\n"
            "Das Fortsetzen des Programms kann zu einer Beschädigung der Datei, zu "
            "Datenverlust oder zu fehlerhaften Einstellungen führen.\n\n"
            "Verwendet: \n"
            " * Programmversion: %s %s mit Dateiversion: %s\n"
            "Erstellt: \n"
            " * Programmversion: %s %s mit Dateiversion: %s\n\n"
            "Hinweis\n"
            "Installieren Sie eine neuere Programmversion.\n"
            "Neuere Programmversionen finden Sie auf der Internetseite des Programms.\n\n"
            "Möchten Sie trotzdem fortsetzen?\n");
    case t_ErrorFilePath:
        // One placeholder, the file name in quotes. The text ends with two line breaks, which are
        // part of the text.
        return QStringLiteral("Fehler!\n"
                              "Ungültiger Dateipfad/Dateiname!\n\n"
                              "Das Verzeichnis konnte nicht erstellt werden.\n"
                              "Die Datei: \"%s\" kann nicht gespeichert werden.\n\n");
    case t_ErrorFileSave:
        // Two placeholders. The first stands alone on the line after the heading, and the second
        // is the quoted file name.
        return QStringLiteral("Fehler! \n"
                              "%s\n\n"
                              "Die Datei: \"%s\"\n"
                              "wurde nicht gespeichert.\n\n");
    case t_WarningSize:
        // One placeholder, the chosen depth map.
        return QStringLiteral("Die gewählte Tiefenmap: %s\n"
                              "gehört möglicherweise zu einem anderen Bild.\n\n"
                              "Möchten Sie die gewählte Tiefenmap trotzdem verwenden?");
    case t_ErrorReopen:
        // One placeholder, the quoted depth map name.
        return QStringLiteral("Tiefenmap: \"%s\"\n"
                              " konnte nicht wiederhergestellt werden!\n\n"
                              "Grund: Unterschiedliche Größe von Monobild und Tiefenmap");
    case t_RestoreDlgFilter:
        // The trailing space is part of the text, and a quoted entry in a language file keeps it.
        return QStringLiteral("Arbeitsstand Tiefenmap ");
    case t_StatusMaus:
        // Three placeholders, two separated by '/' and then the depth. For example,
        // {"12","40","128"} gives "Maus: 12/40 Tiefe: 128 ".
        return QStringLiteral("Maus: %s/%s Tiefe: %s ");
    case t_StatusColor:
        // Three placeholders: red, green and blue.
        return QStringLiteral("Farbe (R: %s G: %s B: %s )");
    case t_QuestDelMask:
        // One placeholder, the mask name in quotes.
        return QStringLiteral("Möchten Sie die Maske \"%s\" wirklich aus der Liste entfernen?");
    case t_Duplikat:
        return QStringLiteral("Duplikat");
    case t_DuplikatCaption:
        return QStringLiteral("Maske duplizieren");
    case t_BezeichnCaption:
        return QStringLiteral("Bezeichnung:");
    case t_BezeichnNew:
        return QStringLiteral("Neue Bezeichnung:");
    case t_MaskDefName:
        return QStringLiteral("Maske");
    case t_MaskReaname:
        return QStringLiteral("Maske umbenennen");
    case t_MaskNew:
        return QStringLiteral("Neue Maske");
    case t_ToolRename:
        return QStringLiteral("Werkzeug umbenennen");
    case t_ErrorSize:
        // Six placeholders in order: the mono image name, its size as "%sx%s", the depth map name,
        // and its size as "%sx%s". For example, the size line with "800" and "600" reads " *
        // Größe: 800x600 ".
        return QStringLiteral("Fehler!\n"
                              "Unterschiedliche Bildgrößen!\n"
                              "Monobild: \"%s\" \n"
                              " * Größe: %sx%s \n"
                              "Tiefenmap: \"%s\" \n"
                              " * Größe: %sx%s  \n\n"
                              "Hinweis\n"
                              "Beide Bilder müssen die gleichen Abmessungen besitzen.\n"
                              " - Öffnen Sie ein passendes Bildpaar oder\n"
                              " - passen Sie mit einem Bildbearbeitungsprogramm die Bildgrößen an\n"
                              " - und öffnen Sie es dann erneut.\n");
    case t_MonobildCaption:
        return QStringLiteral("Monobild:");
    case t_TopomapCaption:
        return QStringLiteral("Topographie der Tiefenmap");
    case t_AnaglypheCaption:
        return QStringLiteral("Anaglyphe:");
    case t_TiefenMapSaveQuest:
        return QStringLiteral("Die Tiefenmap wurde verändert!\n"
                              "Jetzt speichern?");
    case t_FormMainCaption:
        // Five placeholders: two inside the parentheses separated by '/', one after them, and two
        // more as width x height.
        return QStringLiteral("Tessarin (Bild %s/%s) %s (%sx%s)");
    case t_FormPreviewCaption:
        // Four placeholders: the mono image, the depth map, then width and height around the 'x'.
        return QStringLiteral("Anaglyphe (Dubois) aus Monobild: %s und Tiefenmap: %s (%sx%s)");
    case t_MaskStatus_Emty:
        return QStringLiteral("Maske: Nicht vorhanden");
    case t_MaskStatus_Aktiv:
        return QStringLiteral("Maske: Aktiv");
    case t_MaskStatus_NoAtk:
        return QStringLiteral("Maske: Nicht aktiv");
    case t_AutoSaveStatus_Run:
        // One placeholder, the number placed before " s".
        return QStringLiteral("Sichern in %s s");
    case t_AutoSaveStatus_Akt:
        return QStringLiteral("Autospeichern");
    case t_AutoSaveStatus_Off:
        return QStringLiteral("Kein Autosp.");
    case t_ebp_A:
        return QStringLiteral("Punkt A");
    case t_ebp_B:
        return QStringLiteral("Punkt B");
    case t_ebp_C:
        return QStringLiteral("Punkt C");
    case t_eps_TMap:
        return QStringLiteral("Tiefenmap");
    case t_eps_Swiv:
        return QStringLiteral("Schwenkpunkt");
    case t_eps_Konst:
    // These two keys share one default text, and the eight MP pairs below do the same.
    case t_tfvs_Konst:
        return QStringLiteral("Konstante");
    case t_eps_MP1:
    case t_tfvs_MP1:
        return QStringLiteral("MP 1");
    case t_eps_MP2:
    case t_tfvs_MP2:
        return QStringLiteral("MP 2");
    case t_eps_MP3:
    case t_tfvs_MP3:
        return QStringLiteral("MP 3");
    case t_eps_MP4:
    case t_tfvs_MP4:
        return QStringLiteral("MP 4");
    case t_eps_MP5:
    case t_tfvs_MP5:
        return QStringLiteral("MP 5");
    case t_eps_MP6:
    case t_tfvs_MP6:
        return QStringLiteral("MP 6");
    case t_eps_MP7:
    case t_tfvs_MP7:
        return QStringLiteral("MP 7");
    case t_eps_MP8:
    case t_tfvs_MP8:
        return QStringLiteral("MP 8");
    case t_EbeneDefName:
        return QStringLiteral("Ebene");
    case t_ErrorCalcHoeLin:
        return QStringLiteral("Fehler!\n"
                              "Ungültige Eingabewerte!\n\n"
                              "Höhenlinien von - bis dürfen nicht gleich sein.\n");
    case t_CalcHoeLinTabCapt:
        // No placeholder. The two tabs split the text into three columns.
        return QStringLiteral("Höhenlinie\tTiefenmap-Wert\tMaske");
    case t_ErrorCalcHoeLinMask:
        return QStringLiteral(
            "Fehler!\n"
            "Es konnten keine Masken zugeordnet werden!\n\n"
            "Benennen Sie die Masken entsprechend der Höhenlinien um.\n"
            "Der Zahlenwert der Höhenlinie muss in der Bezeichnung der entsprechenden Maske "
            "enthalten sein.");
    case t_RunInfoFirst:
        return QStringLiteral(
            "Beginnend mit der ersten werden alle in der Liste genannten Masken mit dem "
            "entsprechenden Tiefenmap-Wert gefüllt.\n\n"
            "Möchten Sie den Prozess jetzt starten?");
    case t_RunInfoLast:
        return QStringLiteral(
            "Beginnend mit der letzten werden alle in der Liste genannten Masken mit dem "
            "entsprechenden Tiefenmap-Wert gefüllt.\n\n"
            "Möchten Sie den Prozess jetzt starten?");
    case t_FormRadioGroup:
        // No placeholder. The text holds two lines joined by one line break.
        return QStringLiteral("Von der ersten zur letzten\n"
                              "Von der letzten zur ersten");
    case t_ErrorPictOpen_Equ:
        // No placeholder. The text, like the two below it, ends in line breaks.
        return QStringLiteral(
            "Monobild und Tiefenmap sind identisch!\n\n"
            "Dies würde bei der Bearbeitung zu unerwarteten Ergebnissen führen.\n\n");
    case t_ErrorPictOpen_MonoNotFound:
        return QStringLiteral("Monobild wurde nicht gefunden!\n");
    case t_ErrorPictOpen_TMapNotFound:
        return QStringLiteral("Tiefenmap wurde nicht gefunden!\n");
    case t_ErrorPictOpen_Dialog:
        // One placeholder on its own line between the heading and the hints.
        return QStringLiteral("Fehler!\n"
                              "%s\n"
                              "Hinweis\n"
                              "- Prüfen Sie die jeweiligen Verzeichniseinträge\n"
                              "- Wählen Sie ein anderes Monobild oder eine andere Tiefenmap.\n\n");
    case t_PictOpenStatus_TMap:
        return QStringLiteral("Identisch mit Tiefenmap!");
    case t_PictOpenStatus_Mono:
        return QStringLiteral("Identisch mit Monobild!");
    case t_PictOpenStatus_Adj:
        return QStringLiteral(
            "Verzeichnis für Backup und Einstellungen existiert, Einstellungen sind "
            "vorhanden.");
    case t_PictOpenStatus_Dir:
        return QStringLiteral("Verzeichnis für Backup und Einstellungen existiert.");
    case t_PictOpenStatus_New:
        return QStringLiteral("Backup- und Arbeitsverzeichnis wird bei Bedarf angelegt.");
    case t_WarningDirNotFound:
        // One placeholder, the quoted main directory. The lines below use tabs to line up the two
        // answers.
        return QStringLiteral("Fehler!\n"
                              "Verzeichnis nicht gefunden!\n\n"
                              "Das Hauptverzeichnis: \"%s\" wurde möglicherweise\n"
                              "verschoben, umbenannt oder gelöscht.\n"
                              "Hinweis\n"
                              "Sie können jetzt manuell nach dem Hauptverzeichnis der\n"
                              "Tiefenmap-Bilder suchen\n"
                              "oder den Ladevorgang abbrechen.\n\n"
                              "Ja      \t- Sie möchten jetzt nach dem Hauptverzeichnis suchen\n"
                              "Abbruch \t- Bricht den Ladevorgang ab\n");
    case t_OldRootDir:
        // One placeholder, the quoted former directory.
        return QStringLiteral("ehemaliges Hauptverzeichnis: \"%s\"");
    case t_AdjTMapDirCaption:
        return QStringLiteral("Verzeichnis der Tiefenmap-Bilder einstellen:");
    case t_ErrorCancelLoading:
        return QStringLiteral("Der Ladevorgang wurde abgebrochen!");
    case t_ErrorDatasNotFound:
        // Two placeholders: first the mono image, then the depth map, each in quotes.
        return QStringLiteral("Fehler!\n"
                              "Keine Bilddatei gefunden!\n\n"
                              "Das Monobild: \"%s\"\n"
                              "und/oder die Tiefenmap: \"%s\"\n"
                              "konnten nicht gefunden werden.\n"
                              "Möglicherweise wurde das Verzeichnis oder eine der beiden Dateien\n"
                              "verschoben, umbenannt oder gelöscht.\n\n"
                              "Hinweis\n"
                              "Sie können jetzt manuell nach dem Bildpaar suchen\n"
                              "und öffnen oder den Ladevorgang abbrechen.\n\n"
                              "Ja      \t- Sie möchten jetzt ein Bildpaar suchen\n"
                              "Abbruch \t- Bricht den Ladevorgang ab\n");
    case t_AdjTSNDirCaption:
        return QStringLiteral("Verzeichnis Tessarin (für Backup und Einstellungen):");
    case t_StatusOpazi:
        // Holds "%s" followed by a bare '%'. FormatText fills the placeholder and copies the final
        // '%' as it is, since nothing follows it. For example, {"50"} gives "Opazität: 50%".
        return QStringLiteral("Opazität: %s%");
    case t_QuestEbeneChangedYes:
        return QStringLiteral("Ebeneneinstellungen wurden verändert!\n"
                              "Möchten Sie die Änderungen jetzt übernehmen?");
    case t_Verwerfen:
        return QStringLiteral("Verwerfen");
    case t_Close:
        return QStringLiteral("Schließen");
    case t_LinienCaption:
        return QStringLiteral("Linien:");
    case t_TiefeCaption:
        return QStringLiteral("Tiefe:");
    case t_QuestDelToolAdj:
        // One placeholder, the quoted tool name, on the second line.
        return QStringLiteral("Möchten Sie die Werkzeugeinstellungen\n"
                              "von: \"%s\" wirklich löschen?");
    case t_NewToolCaption:
        return QStringLiteral("Werkzeug erstellen");
    case t_QuestToolChangeAccept:
        return QStringLiteral("Werkzeugeinstellungen wurden verändert!\n"
                              "Möchten Sie die Änderungen jetzt übernehmen?");
    case t_MinuendCaption:
        return QStringLiteral("Minuend");
    case t_SubtrahendCaption:
        return QStringLiteral("Subtrahend");
    case t_QuestEbeneDel:
        // One placeholder, the quoted layer name. The two texts below take the same argument.
        return QStringLiteral("Möchten Sie die Ebene: \"%s\" wirklich löschen?");
    case t_InfoEbene0Del:
        return QStringLiteral("Es muss mindestens eine Ebene vorhanden sein.\n"
                              "Daher kann die Ebene: \"%s\" nicht gelöscht werden!");
    case t_InfoEbeneUseDel:
        return QStringLiteral("Die Ebene: \"%s\" wird mehrfach benutzt\n"
                              "und darf daher nicht gelöscht werden!");
    case t_ToolDefName:
        return QStringLiteral("Werkzeug");
    case t_tfm_Unknown:
    // These two keys share one default text.
    case t_tfvs_Unkown:
        return QStringLiteral("Unbekannt");
    case t_tfm_Fill:
        return QStringLiteral("Füllen");
    case t_tfm_Move:
        return QStringLiteral("Heben / Senken");
    case t_tfm_Swivel:
        return QStringLiteral("Schwenken");
    case t_tfvs_Ebene:
        return QStringLiteral("Ebene");
    case t_wizfm_Intensity:
        return QStringLiteral("Intensität (Grauton)");
    case t_wizfm_RGB:
        return QStringLiteral("Farbe ");
    case t_wizfm_R:
        return QStringLiteral("Farbkanal Rot");
    case t_wizfm_G:
        return QStringLiteral("Farbkanal Grün");
    case t_wizfm_B:
        return QStringLiteral("Farbkanal Blau");
    case t_wizfm_Sobel:
        return QStringLiteral("Kanten (Sobel-Filter)");
    case t_LangNew:
        return QStringLiteral("Sprachdatei erstellen");
    case t_LangBez:
        return QStringLiteral("Neue Sprache:");
    case t_QuestLangOverride:
        // One placeholder, the quoted language file.
        return QStringLiteral("Die Sprachdatei \"%s\" ist bereits vorhanden. \n"
                              "Möchten Sie die fehlenden Einträge ergänzen?");
    case t_LangEdit:
        // One placeholder, the quoted file name that was created.
        return QStringLiteral(
            "Die Sprachdatei \"%s\" wurde erstellt. \n"
            "Sie können die Datei jetzt mit einem Texteditor öffnen und die Übersetzungen "
            "einfügen.\n"
            "Achten Sie darauf, nur Texte zu bearbeiten, die in doppelte Anführungszeichen "
            "eingeschlossen sind. \n"
            "Schlüsselwörter in der Form [SECTION] und Key= müssen unverändert bleiben.\n"
            "Steuerzeichen wie <LF > für Zeilenumbrüche können beliebig verwendet werden. "
            "Ihre Wirkung hängt jedoch von der Verwendung des Textes ab.");
    case t_WarningLanguageVersInvalid:
        // Three placeholders: the quoted language file, then the language to select, then the name
        // to enter.
        return QStringLiteral(
            "Warnung!\n"
            "Die aktuelle Sprachdatei: \"%s\" \n"
            "wurde mit einer anderen Programmversion erstellt.\n"
            "Dies kann dazu führen, dass nicht alle Texte in der gewünschten Sprache "
            "angezeigt werden.\n\n"
            "Hinweis:\n"
            "Sie können fehlende Texte selbst übersetzen. Gehen Sie dazu wie folgt vor:\n"
            " - Öffnen Sie das Menü \"Bearbeiten\" -> \"Sprache einstellen\"\n"
            " - Wählen Sie die Sprache \"%s\" aus\n"
            " - Klicken Sie auf die Schaltfläche \"Sprache hinzufügen\"\n"
            " - Geben Sie im Eingabefeld die Sprachbezeichnung \"%s\" ein\n"
            " - Bestätigen Sie die Warnung zum Überschreiben der Datei mit OK\n"
            " - Öffnen Sie die Datei mit einem Texteditor\n"
            " - Ergänzen Sie die fehlenden Übersetzungen\n");
    case t_ErrorNewLaguage:
        // Two placeholders, the two language names joined by "und".
        return QStringLiteral(
            "Fehler!\n"
            "Die Sprachdateien für die Sprachen: %s und %s können nicht verändert werden!\n\n"
            "Diese Dateien werden bei jedem Programmstart überschrieben.\n"
            "Wählen Sie eine andere Sprachbezeichnung aus.");
    case t_MaskAndFillingNew:
        return QStringLiteral("Neue Maske und Füllung");
    case t_BatchExample:
        // No "%s", so FormatText copies the bracketed words such as "[MONO]" unchanged.
        return QStringLiteral(
            "/usr/local/bin/stereo-umsetzer "
            "\"/usr/local/share/stereo-umsetzer/einstellungen.ini\" /IM=0 /LF=\"[MONO]\"  "
            "/RF=\"[DMAP]\" /PA=\"[DMAP_PATH]..\" /SI=5 ");
    case t_MesspunktHint:
        return QStringLiteral("Doppelklick: Anzeigen und im Bild lokalisieren");
    case t_TargetValue:
        return QStringLiteral("Zielwert");
    // These two labels have no text and fall through to the empty return below.
    case t_:
    case TTextBez_Count:
        break;
    }
    // Reached only by the two labels above, which get an empty QString.
    return QString();
}
