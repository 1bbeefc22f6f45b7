/*
 * Fills a vertical, fixed tool bar with buttons in a set order from the action table: hand, a mask
 * flyout of seven actions, five single tools, and an edge-filler flyout of three. Every action is
 * looked up by object name in TActionTable. The bar only shows the actions and leaves their
 * behaviour to the table's owner.
 */
#include "app/ToolsBar.h"

#include "editor/ActionTable.h"
#include "widgets/FlyoutButton.h"

#include <QAction>
#include <QToolButton>

TToolsBar::TToolsBar(TActionTable& a, QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("ToolBarTools"));
    setWindowTitle(QStringLiteral("Werkzeuge"));
    setOrientation(Qt::Vertical);
    setMovable(false);
    setIconSize(QSize(24, 24));

    AddTool(a.Get(QStringLiteral("ActionToolHand")));
    QList<QAction*> maskTools;
    // The order of this list is the order of the entries in the mask flyout.
    for (const char* name :
         {"ActionMaskRechteck", "ActionMaskPolygon", "ActionMaskePinsel", "ActionMaskeLinien",
          "ActionMaskeMagnet", "ActionMaskeWizard", "ActionMaskeFill"})
        maskTools << a.Get(QString::fromLatin1(name));
    FFlyoutMaske = new TFlyoutButton(a.Get(QStringLiteral("ActionFlyoutMaske")), maskTools,
                                     QStringLiteral("PanelMaskenFlyout"), this);
    addWidget(FFlyoutMaske);
    for (const char* name :
         {"ActionMessen", "ActionEbene", "ActionPinsel", "ActionLinie", "ActionFill"})
        AddTool(a.Get(QString::fromLatin1(name)));
    QList<QAction*> edgeTools;
    for (const char* name : {"ActionEdgefillersL_", "ActionEdgefillersLR", "ActionEdgefillers_R"})
        edgeTools << a.Get(QString::fromLatin1(name));
    FFlyoutEdgefillers =
        new TFlyoutButton(a.Get(QStringLiteral("ActionFlyoutEdgefillers")), edgeTools,
                          QStringLiteral("PanelEdgeFillersFlyout"), this);
    addWidget(FFlyoutEdgefillers);
}

void TToolsBar::AddTool(QAction* action) {
    auto* b = new QToolButton(this);
    // mid(6) drops the first six characters, the "Action" prefix. For example, "ActionToolHand"
    // becomes "ToolButtonToolHand".
    b->setObjectName(QStringLiteral("ToolButton") + action->objectName().mid(6));
    b->setDefaultAction(action);
    // The same size as the flyout buttons, so the single tools and the flyouts line up in one
    // column.
    b->setFixedSize(TFlyoutButton::ButtonSize, TFlyoutButton::ButtonSize);
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    addWidget(b);
}
