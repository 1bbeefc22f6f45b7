#pragma once

#include <QToolBar>

class TActionTable;
class TFlyoutButton;

// The left tool bar: hand, the mask tools (flyout), measuring, plane, brush, line, fill and the
// edge fillers (flyout), each a 32 x 32 button showing the controller's action.
class TToolsBar : public QToolBar {
    Q_OBJECT
public:
    TToolsBar(TActionTable& actions, QWidget* parent = nullptr);

    TFlyoutButton* FlyoutMaske() const { return FFlyoutMaske; }
    TFlyoutButton* FlyoutEdgefillers() const { return FFlyoutEdgefillers; }

private:
    void AddTool(QAction* action);

    TFlyoutButton* FFlyoutMaske;
    TFlyoutButton* FFlyoutEdgefillers;
};
