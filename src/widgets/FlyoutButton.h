#pragma once

#include <QToolButton>

class QAction;
class QFrame;

// A 32 x 32 tool button of the left tool bar that stands for a group of tools (the mask tools,
// the edge fillers). A press in its lower-right corner (beyond 21 pixels in both directions,
// where a small triangle is drawn) opens the flyout panel beside it with the group's buttons;
// a press elsewhere works as on any tool button and triggers the button's action. Choosing a
// tool in the flyout triggers that tool's action and closes the flyout.
class TFlyoutButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int ButtonSize = 32;
    static constexpr int CornerX = 21;
    static constexpr int CornerY = 21;

    // action: the button's own action; tools: the flyout's actions; panelName: the flyout
    // panel's object name ("PanelMaskenFlyout").
    TFlyoutButton(QAction* action, const QList<QAction*>& tools, const QString& panelName,
                  QWidget* parent = nullptr);

    QFrame* FlyoutPanel() const { return FPanel; }
    void ShowFlyout();
    void HideFlyout();

    static bool InCorner(const QPoint& pos) { return pos.x() > CornerX && pos.y() > CornerY; }

signals:
    void FlyoutShown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFrame* FPanel;
};
