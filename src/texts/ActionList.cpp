/*
 * Holds actions through QPointer, so an action destroyed elsewhere reads as null in Actions and
 * IndexOf instead of dangling, and positions never shift.
 */
#include "texts/ActionList.h"

#include <QAction>

TActionList::TActionList(QObject* parent) : QObject(parent) {}

void TActionList::Add(QAction* action) {
    FActions.append(action);
}

QList<QAction*> TActionList::Actions() const {
    QList<QAction*> actions;
    actions.reserve(FActions.size());
    for (const QPointer<QAction>& a : FActions)
        actions.append(a.data());
    return actions;
}

int TActionList::IndexOf(const QAction* action) const {
    for (qsizetype i = 0; i < FActions.size(); ++i)
        if (FActions[i].data() == action)
            return int(i);
    return -1;
}
