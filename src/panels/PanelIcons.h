#pragma once

#include <QIcon>
#include <QString>

class QAction;

// The pictures of the side panels, drawn in code: "add", "edit", "dup", "del", "rename",
// "lock", "unlock", "source" (copy a value from a point). A null icon for other names.
QIcon PanelIcon(const QString& name);

// A pipette button's picture in its three states: off (plain), target (the constant the next
// picked depth goes to: framed in blue) and armed (the pipette tool picks into it: on an amber
// ground). state is TToolActions::TPipetteState.
QIcon PipetteIcon(int state);
// Gives the action the picture of its "PipetteState" property when that changed.
void ShowPipetteState(QAction* action);
