#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QObject;

// How a class of controls keeps its texts in language files and its state in settings files:
// one row per class, all rows in one table. A control takes the first row that matches it, so
// special classes come before general ones (a memo before other edit fields).
//
// Values are read and written through accessors, usually a Qt property ("text", "toolTip",
// "checked", "value"); rows that need real widget calls supply their own functions. The rows of
// the widgets are registered by the desktop program (widgets live above this layer); the rows
// of actions and action lists are built in. Rows are registered at start-up and read by the
// walks, all on the user-interface thread.

struct TValueAccess {
    std::function<QVariant(const QObject*)> Get;
    std::function<void(QObject*, const QVariant&)> Set;
    explicit operator bool() const { return bool(Get); }
};

// Reads and writes the named Qt property.
TValueAccess PropertyAccess(const char* name);

// When a caption is worth writing to a language file.
enum class TCaptionRule {
    NotEmpty,             // actions
    NotEmptyNorName,      // controls and windows: a caption equal to the name is a placeholder
    NotEmptyNorSeparator, // menu entries: "-" is a separator
};

// One value of a control's state and how it is stored.
enum class TStateKind {
    Checked,      // boolean as 1 / 0
    Integer,      // a number (track-bar position, item index)
    EditText,     // an edit field's text: quoted, line breaks as "<LF>"
    Quoted,       // a text in double quotes (a dialog's initial folder)
    NumberedList, // a string list (QStringList) as quoted numbered keys Key_000, Key_001, ...
    ItemStates,   // check states of list items (QVariantList of int 0 / 1 / 2, or invalid for
                  // an item without check box) as numbered keys
    ActionChecks, // check marks of the actions of an action list (QVariantList of bool) as
                  // Key_<position>_Checked
};

struct TStateValue {
    TStateKind Kind;
    QString Key;
    TValueAccess Access;
};

struct TComponentRow {
    QString Name; // the class the row stands for
    std::function<bool(const QObject*)> Matches;

    // Language files: Caption and Hint (escaped texts), and the item list of a radio group
    // (QStringList), written as numbered Items keys after erasing the section.
    TValueAccess Caption;
    TCaptionRule CaptionRule = TCaptionRule::NotEmptyNorName;
    TValueAccess Hint;
    TValueAccess TextItems;

    // Settings files: the values in the order they are written.
    std::vector<TStateValue> State;
};

// Matches objects that inherit the named class (QObject::inherits, so custom classes need
// Q_OBJECT), optionally with a further test.
std::function<bool(const QObject*)> InheritsClass(const char* className,
                                                  std::function<bool(const QObject*)> also = {});

class TComponentRows {
public:
    static TComponentRows& Instance();

    // Adds rows after those present (the built-in rows come first; they match only their own
    // classes). Adding a row of a name already present replaces that row in place, so
    // registering twice changes nothing.
    void Add(TComponentRow row);
    // The row of an object, or nullptr when its class keeps nothing.
    const TComponentRow* Find(const QObject* object) const;

private:
    TComponentRows();
    std::vector<TComponentRow> FRows;
};

// Controls whose tag is kKeepTextsTag keep their own texts when a language is applied, for
// example the maker lines of the about window. The tag of an action is its data(), that of any
// other object its property "Tag".
inline constexpr int kKeepTextsTag = 9999;
int ComponentTag(const QObject* object);

// A control whose caption (or hint) shows a value of the moment (a depth, a sum, a file name, a
// percentage, the chosen entry) or is built from message-table texts at run time: that text is
// neither written to nor read from language files; its other text is.
void MarkLiveCaption(QObject* object);
void MarkLiveHint(QObject* object);
bool HasLiveCaption(const QObject* object);
bool HasLiveHint(const QObject* object);
