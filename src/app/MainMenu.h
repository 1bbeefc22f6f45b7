#pragma once

class QMenuBar;
class TActionTable;

// The main menu in its order: Datei, Bearbeiten, Ansicht, Maske (with the submenu
// "Liste verwalten"), Werkzeug (the mask tools and the edge fillers as submenus) and Info, every
// entry one of the controller's actions.
void BuildMainMenu(QMenuBar& bar, TActionTable& actions);
