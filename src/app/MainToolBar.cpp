/*
 * Builds the command toolbar from controller actions, looked up by name, with the auto-save panel
 * embedded as a widget between the separators. It also creates the separate options bar that holds
 * the mask and brush option panels.
 */
#include "app/MainToolBar.h"

#include "app/AutoSavePanel.h"
#include "app/BrushOptions.h"
#include "app/MaskOptions.h"
#include "editor/DataModuleMain.h"

#include <QAction>

TMainToolBar::TMainToolBar(TDataModuleMain& dm, QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("ToolBarMain"));
    setWindowTitle(QStringLiteral("Befehle"));
    setMovable(false);
    setIconSize(QSize(22, 22));

    AddActions(dm, {"ActionPrevBild", "ActionEinzelOpen", "ActionNextBild"});
    addSeparator();
    FAutoSave = new TAutoSavePanel(dm, this);
    addWidget(FAutoSave);
    addSeparator();
    AddActions(dm, {"ActionFileSave", "ActionFileSaveAs"});
    addSeparator();
    AddActions(dm, {"ActionSizeFit", "ActionSizeOrg", "ActionPreview"});
    addSeparator();
    AddActions(dm, {"ActionBatchRun"});
    addSeparator();
    AddActions(dm, {"ActionUndo", "ActionRedo"});

    // The options bar gets this bar's parent rather than this bar, so the window can place it as a
    // toolbar of its own. Both option panels live in it, and the window decides which parts are
    // visible.
    FOptionsBar = new QToolBar(parent);
    FOptionsBar->setObjectName(QStringLiteral("ToolBarOptions"));
    FOptionsBar->setWindowTitle(QStringLiteral("Optionen"));
    FOptionsBar->setMovable(false);
    FMaskOptions = new TMaskOptions(dm, FOptionsBar);
    FOptionsBar->addWidget(FMaskOptions);
    FBrushOptions = new TBrushOptions(dm, FOptionsBar);
    FOptionsBar->addWidget(FBrushOptions);
}

void TMainToolBar::AddActions(TDataModuleMain& dm, std::initializer_list<const char*> names) {
    for (const char* name : names)
        addAction(dm.Action(QString::fromLatin1(name)));
}
