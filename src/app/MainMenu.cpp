/*
 * Builds the main menu bar from the controller's action table, looked up by name, so each entry
 * shows that action's text, icon, enabled state and check mark. Fill walks a list of names in
 * which nullptr adds a separator. AddMenu gives each top-level menu an object name, and
 * AddToolSubmenu turns a flyout tool action into a submenu of its tools. Datei also gets a
 * recent-files submenu that is rebuilt whenever Datei is about to show, plus two checkable actions
 * taken from the program settings rather than from the table.
 */
#include "app/MainMenu.h"

#include "app/RecentMenu.h"
#include "editor/DataModuleMain.h"
#include "editor/ProgramSettings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Entries of a menu; nullptr is a separator.
void Fill(QMenu* menu, TActionTable& a, std::initializer_list<const char*> names) {
    // The order of the list is the order in the menu. Each name is converted from Latin-1 and
    // looked up anew on every call.
    for (const char* name : names) {
        if (name)
            menu->addAction(a.Get(QString::fromLatin1(name)));
        else
            menu->addSeparator();
    }
}

QMenu* AddMenu(QMenuBar& bar, const char* name, const QString& title) {
    // The object name lets the menu be found with findChild without relying on its title.
    QMenu* menu = bar.addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// A tool action that opens a submenu of the tools it stands for; choosing the action itself
// from the menu is not possible then, so the submenu holds the tools.
void AddToolSubmenu(QMenu* menu, TActionTable& a, const char* action, const char* name,
                    std::initializer_list<const char*> tools) {
    // Only the flyout action's text and icon are copied, and only at build time. A later change to
    // that action's text or icon does not reach the submenu entry.
    QMenu* sub = menu->addMenu(a.Get(QString::fromLatin1(action))->text());
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setIcon(a.Get(QString::fromLatin1(action))->icon());
    Fill(sub, a, tools);
}

} // namespace

void BuildMainMenu(QMenuBar& bar, TDataModuleMain& dm) {
    TActionTable& a = dm.Actions();
    QMenu* datei = AddMenu(bar, "MenuDatei", QStringLiteral("&Datei"));
    Fill(datei, a,
         {"ActionPrevBild", "ActionEinzelOpen", "ActionNextBild", nullptr, "ActionFileOpenDMap"});
    // Rebuild is connected to Datei's aboutToShow, so the recent list is refilled every time Datei
    // opens, before its submenu can be reached.
    auto* recent = new TRecentMenu(dm, datei);
    datei->addMenu(recent);
    QObject::connect(datei, &QMenu::aboutToShow, recent, &TRecentMenu::Rebuild);
    // These two actions belong to the program settings, not to the action table, so they are added
    // directly rather than through Fill.
    datei->addAction(dm.ProgramSettings().SeriesModeAction());
    datei->addAction(dm.ProgramSettings().FollowMotionAction());
    Fill(datei, a,
         {nullptr, "ActionFileSave", "ActionFileSaveAs", "ActionAutoSave", "ActionRestoreTiefenmap",
          nullptr, "ActionClose"});
    Fill(AddMenu(bar, "MenuBearbeiten", QStringLiteral("&Bearbeiten")), a,
         {"ActionUndo", "ActionRedo", nullptr, "ActionHoehenlinien", nullptr,
          "ActionToolSaveDefault", "ActionAdjustLanguage", "ActionBatchAdjust"});
    Fill(AddMenu(bar, "MenuAnsicht", QStringLiteral("&Ansicht")), a,
         {"ActionSizeFit",
          "ActionSizeOrg",
          nullptr,
          "ActionPreview",
          "ActionPreviewAutoZoom",
          "ActionPreviewSynchrBereich",
          nullptr,
          "ActionShowOverflow",
          "ActionEbeneMono_View",
          "ActionEbeneAnag_View",
          "ActionEbeneTopo_View",
          nullptr,
          "ActionAutoToolSelect",
          nullptr,
          "ActionClearHistory",
          "ActionPreviewRefresh",
          "ActionDebug",
          nullptr,
          "ActionWriteLaguage",
          "ActionReadLanguage"});

    // Maske is built by hand because it starts with a named submenu, and Fill cannot add submenus.
    QMenu* maske = AddMenu(bar, "MenuMaske", QStringLiteral("&Maske"));
    QMenu* liste = maske->addMenu(QStringLiteral("Liste verwalten"));
    liste->setObjectName(QStringLiteral("MenuListeVerwalten"));
    Fill(liste, a,
         {"ActionNewMaskAndFill", "ActionMaskeNew", "ActionMaskeRename", "ActionMaskeDuplicate",
          "ActionMaskeMerge", nullptr, "ActionMaskeImport", "ActionMaskeExport", nullptr,
          "ActionMaskeDeleteListe"});
    maske->addSeparator();
    Fill(maske, a,
         {"ActionMaskModusAdd", "ActionMaskModusSub", nullptr, "ActionEdgeSmoothing",
          "ActionMaskeInflate", "ActionMaskeDeflate", "ActionMaskeNegieren", "ActionMaskeOverlay",
          "ActionMaskeRahmen", "ActionFillEdgeSmoothing", "ActionMaskeFillBereich", nullptr,
          "ActionMaskeDelete"});

    QMenu* werkzeug = AddMenu(bar, "MenuWerkzeug", QStringLiteral("&Werkzeug"));
    // Werkzeug mixes single tool actions with two flyout submenus, so the order of the Fill and
    // AddToolSubmenu calls is the order in the menu.
    Fill(werkzeug, a, {"ActionToolHand"});
    AddToolSubmenu(werkzeug, a, "ActionFlyoutMaske", "MenuFlyoutMaske",
                   {"ActionMaskRechteck", "ActionMaskPolygon", "ActionMaskePinsel",
                    "ActionMaskeLinien", "ActionMaskeMagnet", "ActionMaskeWizard",
                    "ActionMaskeFill"});
    Fill(werkzeug, a, {"ActionMessen", "ActionEbene", "ActionPinsel", "ActionLinie", "ActionFill"});
    AddToolSubmenu(werkzeug, a, "ActionFlyoutEdgefillers", "MenuFlyoutEdgefillers",
                   {"ActionEdgefillersL_", "ActionEdgefillersLR", "ActionEdgefillers_R"});

    Fill(AddMenu(bar, "MenuInfo", QStringLiteral("&Info")), a, {"ActionAbout"});
}
