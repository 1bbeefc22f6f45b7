#pragma once

class QMenuBar;
class TDataModuleMain;

// The main menu in its order: Datei (with the recent work-state files and the series mode),
// Bearbeiten, Ansicht, Maske (with the submenu "Liste verwalten"), Werkzeug (the mask tools and
// the edge fillers as submenus) and Info, every entry one of the controller's actions.
void BuildMainMenu(QMenuBar& bar, TDataModuleMain& dm);
