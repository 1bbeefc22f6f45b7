#pragma once

#include <QString>

#include <functional>

class QObject;

// Language files and the control state in settings files address each control by a section
// named after its place among the program's windows: the section of its owner, "_" and its own
// name ("FormMain_FrameMesspunkt_1_LabelBez", "DataModuleMain_ActionPreview").
//
// Names are objectName(). Ownership follows the QObject parent tree, but only some objects own
// in this sense: a window, an object without parent (the controller, a window not yet placed)
// and a frame marked with MarkComponentOwner. Containers in between (layouts, group boxes, tab
// pages, Qt's own helper widgets) are skipped, so a control keeps its section when the layout
// around it changes. A window stands on its own: its section is its bare name even when it has
// a parent window, because the program owns every window.
//
// An object without a name, or with one of Qt's internal names ("qt_...", "_q_..."), has no
// section: it is skipped by the walks, while the objects it contains are still visited. The
// controls of an unnamed window therefore get their bare names.
//
// User-interface thread only (the walks touch controls).

// Marks an object (a frame) as owner of the controls inside it.
void MarkComponentOwner(QObject* object);

// Which objects are windows. Widgets live above this layer, so the desktop program registers
// the test; without it only parentless objects count as windows.
void SetComponentWindowTest(std::function<bool(const QObject*)> isWindow);
bool IsComponentWindow(const QObject* object);
bool IsComponentOwner(const QObject* object);

// The section of an object; empty when it has none.
QString ComponentSection(const QObject* object);

// Visits the object and everything it owns: first the children, in their order, each with
// everything below it, then the object itself. Objects without a section are not visited but
// their children are. Other windows inside the tree are left out; each window is walked on its
// own.
void WalkComponents(QObject* root, const std::function<void(QObject*, const QString&)>& visit);
