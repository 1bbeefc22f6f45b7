#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

class QAction;
class QActionGroup;
class QObject;
class TActionList;
class TIniFile;

// The two action lists of the controller. Their positional order is part of the file format:
// the check state of every action is persisted by its position.
enum TActionListNr : int { al_ActionList1, al_ActionList2 };

// Every command of the program as a QAction, owned here for the whole run: object name = the
// action's name, German caption, short-cut, check mode and exclusive group, tag (QAction::data),
// in the persisted order of the two lists. Menus, tool bars and panels only place these actions.
//
// An action becomes enabled only when a handler is attached; an action without one stays
// disabled, so no command ever silently does nothing. Handlers run inside a guard: an exception
// ends the command and goes to the error callback instead of into the event loop.
//
// User-interface thread only.
class TActionTable {
public:
    using TErrorHandler = std::function<void(const QString& message)>;

    // owner becomes the QObject parent of the actions and groups.
    explicit TActionTable(QObject* owner);
    ~TActionTable();
    TActionTable(const TActionTable&) = delete;
    TActionTable& operator=(const TActionTable&) = delete;

    // The action of that object name; nullptr when there is none.
    QAction* Find(const QString& name) const;
    // The action of that name; throws std::out_of_range for a name that is not in the lists.
    QAction* Get(const QString& name) const;
    // The action at a list position; nullptr outside the list.
    QAction* At(TActionListNr list, int position) const;
    int Count(TActionListNr list) const;
    // The position of an action in its list, -1 when it is none of ours.
    int Position(const QAction* action, TActionListNr* list = nullptr) const;
    // The action's tag (0 unless the table sets one).
    static int Tag(const QAction* action);

    // Attaches the command and enables the action. A second call replaces the handler (and
    // only it: other receivers of the action's triggered signal stay connected).
    void SetHandler(QAction* action, std::function<void()> handler);
    void SetHandler(const QString& name, std::function<void()> handler) {
        SetHandler(Get(name), std::move(handler));
    }
    bool HasHandler(const QAction* action) const;
    // Enables an action with a handler; an action without one stays disabled whatever is asked.
    void SetEnabled(QAction* action, bool enabled);
    void SetErrorHandler(TErrorHandler handler) { FOnError = std::move(handler); }

    // The list objects ("ActionList1", "ActionList2", children of the owner): the control-state
    // walk keeps their check states by position in the section "<owner>_ActionList1" (keys
    // "Actions_<i>_Checked"), the owner being the controller "DataModuleMain".
    TActionList* List(TActionListNr list) const { return FListObjects[list]; }
    // Check states of both lists; the sections are erased first so the keys match the lists.
    void WriteToIni(TIniFile& ini) const;
    // Sets every check action's state from its key; a missing key keeps the current state.
    void ReadFromIni(const TIniFile& ini);

private:
    void Build(QObject* owner);

    std::vector<QAction*> FLists[2];
    // Every action by its object name: the controller looks actions up by name on each update.
    QHash<QString, QAction*> FByName;
    TActionList* FListObjects[2] = {nullptr, nullptr};
    std::vector<QActionGroup*> FGroups;
    // The connection of each action's command, so a new handler replaces only the old one.
    std::unordered_map<const QAction*, QMetaObject::Connection> FHandlers;
    TErrorHandler FOnError;
};
