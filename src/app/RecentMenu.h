#pragma once

#include <QMenu>

class TDataModuleMain;

// File › "Zuletzt geöffnet": the controller's recent work-state files, newest first, rebuilt
// whenever the File menu opens. Choosing one opens it; one that is gone is removed from the
// list with a message (the controller's rule). Empty list: the menu is disabled.
class TRecentMenu : public QMenu {
    Q_OBJECT
public:
    TRecentMenu(TDataModuleMain& dm, QWidget* parent);

    void Rebuild();

private:
    TDataModuleMain& FDm;
};
