#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;

// An ordered list of actions whose check marks are kept together in settings files, one key per
// position ("Actions_12_Checked"). The list does not own its actions: they belong to the
// controller, so their language-file sections stay "DataModuleMain_ActionX". Give the list an
// object name ("ActionList1") and a parent among the controller's objects so that it has a
// section of its own.
class TActionList : public QObject {
    Q_OBJECT
public:
    explicit TActionList(QObject* parent = nullptr);

    void Add(QAction* action);
    // The actions in list order; an action deleted meanwhile is a null entry, so the positions
    // of the others stay as they were.
    QList<QAction*> Actions() const;
    int Count() const { return int(FActions.size()); }
    int IndexOf(const QAction* action) const;

private:
    QList<QPointer<QAction>> FActions;
};
