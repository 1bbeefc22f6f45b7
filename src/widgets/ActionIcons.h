#pragma once

#include <QIcon>
#include <QList>
#include <QString>

class QAction;
class QObject;

// The program's own pictures (SVG files in the resource ":/icons"), looked up by the object
// name of the action they belong to, so the controller's actions can be decorated wherever
// they are placed. Icons are drawn from the SVG at every size a menu, a tool bar or a
// 32-pixel tool button asks for, so they stay sharp.

// The icon of an action (or of a picture name such as "view_on"); a null icon when the name
// has no picture.
QIcon ActionIcon(const QString& name);
// The highlighted variant an action's picture takes on a flyout button: the same drawing on a
// light tint.
QIcon HighlightedActionIcon(const QString& name);
// The picture file of an action, without folder and extension; empty when it has none.
QString ActionIconName(const QString& actionName);
// Every action name that has a picture.
QStringList ActionsWithIcons();

// Gives each action that has a picture and no icon yet its picture; returns how many got one.
int DecorateActions(const QList<QAction*>& actions);
// The same for every action that root owns, directly or below.
int DecorateActions(QObject* root);

// The program's own icon (windows, task bar, desktop menu).
QIcon ApplicationIcon();
