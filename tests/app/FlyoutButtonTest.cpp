/*
 * Tests the flyout button. A click in its lower right corner opens the flyout panel without
 * triggering the button's action, while a click elsewhere triggers the action with the panel shut.
 * Choosing a tool in the open panel triggers that tool and closes the panel.
 */
#include "widgets/FlyoutButton.h"
#include "widgets/ActionIcons.h"

#include "WindowShots.h"

#include <QAction>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(FlyoutButton, OnlyTheLowerRightCornerOpensTheFlyout) {
    QWidget bar;
    QAction flyoutAction(QStringLiteral("Maskieren"));
    flyoutAction.setObjectName(QStringLiteral("ActionFlyoutMaske"));
    QAction rect(QStringLiteral("Rechteckige Maske")), polygon(QStringLiteral("Polygon Maske"));
    rect.setObjectName(QStringLiteral("ActionMaskRechteck"));
    polygon.setObjectName(QStringLiteral("ActionMaskPolygon"));
    DecorateActions(QList<QAction*>{&flyoutAction, &rect, &polygon});
    // The panel's object name is passed here and checked after ShowFlyout.
    auto* button = new TFlyoutButton(&flyoutAction, {&rect, &polygon},
                                     QStringLiteral("PanelMaskenFlyout"), &bar);
    // The cases put the corner's edge at 22 on both axes: 22,22 and 31,31 open; 21,22 and 22,21,
    // one pixel short on a single axis, do not.
    bar.resize(40, 40);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy triggered(&flyoutAction, &QAction::triggered);

    const struct {
        QPoint At;
        bool Opens;
    } cases[] = {
        {{22, 22}, true},  {{31, 31}, true},  {{21, 22}, false},
        {{22, 21}, false}, {{10, 10}, false}, {{5, 28}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.At.x()) + "," + std::to_string(c.At.y()));
        const qsizetype before = triggered.size();
        // Hiding first means the panel's visibility reflects only this click.
        button->HideFlyout();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, c.At);
        EXPECT_EQ(button->FlyoutPanel()->isVisible(), c.Opens);
        // Counting the difference from before each click means a corner click must trigger nothing
        // and any other click exactly once.
        EXPECT_EQ(triggered.size() - before, c.Opens ? 0 : 1);
    }

    // Choosing a tool in the flyout triggers it and closes the flyout.
    button->ShowFlyout();
    EXPECT_EQ(button->FlyoutPanel()->objectName(), QStringLiteral("PanelMaskenFlyout"));
    QSignalSpy chosen(&polygon, &QAction::triggered);
    auto* polygonButton =
        button->FlyoutPanel()->findChild<QToolButton*>(QStringLiteral("ToolButtonMaskPolygon"));
    ASSERT_NE(polygonButton, nullptr);
    // The shot is taken while the panel is open, before the click closes it.
    EXPECT_TRUE(SaveWindowShot(*button->FlyoutPanel(), QStringLiteral("flyout")));
    polygonButton->click();
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_FALSE(button->FlyoutPanel()->isVisible());
}
