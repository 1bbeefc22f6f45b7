/*
 * Holds the program-wide table of rows that tells the language and settings code how to read and
 * write each class of control, and supplies the building blocks rows are made of. Find matches
 * rows in table order. The constructor seeds the table with the action-list row and the action
 * row, and Add either appends a row or replaces one by its Name. The Live markers and ComponentTag
 * are helpers based on dynamic properties, which the text code consults for each object.
 */
#include "texts/ComponentRows.h"

#include "texts/ActionList.h"

#include <QAction>

namespace {

// What QAction::toolTip() reports when no tool tip was set: the text without "..." and without
// mnemonic marks (Qt's own rule). Such a tip is no text of its own and must not be frozen into
// a language file.
QString DerivedToolTip(const QString& text) {
    QString t = text;
    t.remove(QLatin1String("..."));
    // After one '&' is removed, the index moves past the character that follows it. So "&&" leaves
    // a single '&', and a mark before a letter simply drops: "&Open..." gives "Open".
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.at(i) == u'&')
            t.remove(i, 1);
    return t.trimmed();
}

TComponentRow ActionListRow() {
    TComponentRow row;
    row.Name = QStringLiteral("TActionList");
    row.Matches = InheritsClass("TActionList");
    TValueAccess checks;
    checks.Get = [](const QObject* o) {
        QVariantList states;
        // Gives one entry per action, in list order; a null action counts as unchecked, so the
        // positions stay aligned with Set.
        for (const QAction* a : static_cast<const TActionList*>(o)->Actions())
            states << QVariant(a && a->isChecked());
        return QVariant(states);
    };
    checks.Set = [](QObject* o, const QVariant& v) {
        const QList<QAction*> actions = static_cast<TActionList*>(o)->Actions();
        const QVariantList states = v.toList();
        // Stops at the shorter of the two lists, so actions beyond the stored states keep their
        // check marks.
        for (qsizetype i = 0; i < actions.size() && i < states.size(); ++i)
            if (actions[i])
                actions[i]->setChecked(states[i].toBool());
    };
    row.State = {{TStateKind::ActionChecks, QStringLiteral("Actions"), checks}};
    return row;
}

TComponentRow ActionRow() {
    TComponentRow row;
    row.Name = QStringLiteral("QAction");
    row.Matches = InheritsClass("QAction");
    row.Caption = PropertyAccess("text");
    row.CaptionRule = TCaptionRule::NotEmptyNorSeparator;
    row.Hint.Get = [](const QObject* o) {
        const auto* a = static_cast<const QAction*>(o);
        const QString tip = a->toolTip();
        // A tip equal to the one Qt derives from the text is reported as empty, so only a tip that
        // was actually set gets written.
        return QVariant(tip == DerivedToolTip(a->text()) ? QString() : tip);
    };
    row.Hint.Set = [](QObject* o, const QVariant& v) {
        static_cast<QAction*>(o)->setToolTip(v.toString());
    };
    row.State = {{TStateKind::Checked, QStringLiteral("Checked"), PropertyAccess("checked")}};
    return row;
}

} // namespace

TValueAccess PropertyAccess(const char* name) {
    TValueAccess access;
    // The lambdas capture the pointer only, so name must stay valid as long as the access is used,
    // as a string literal does.
    access.Get = [name](const QObject* o) { return o->property(name); };
    access.Set = [name](QObject* o, const QVariant& v) { o->setProperty(name, v); };
    return access;
}

std::function<bool(const QObject*)> InheritsClass(const char* className,
                                                  std::function<bool(const QObject*)> also) {
    return [className, also = std::move(also)](const QObject* o) {
        // An empty further test counts as passed.
        return o->inherits(className) && (!also || also(o));
    };
}

TComponentRows::TComponentRows() {
    FRows.push_back(ActionListRow());
    FRows.push_back(ActionRow());
}

TComponentRows& TComponentRows::Instance() {
    // A function-local static is built on first use, so the rows added through Add last for the
    // rest of the program.
    static TComponentRows rows;
    return rows;
}

void TComponentRows::Add(TComponentRow row) {
    for (TComponentRow& present : FRows) {
        if (present.Name == row.Name) {
            // Replacing in place keeps the row's position, so its precedence in Find stays the
            // same.
            present = std::move(row);
            return;
        }
    }
    FRows.push_back(std::move(row));
}

const TComponentRow* TComponentRows::Find(const QObject* object) const {
    // The first match wins, and later rows are not tried.
    for (const TComponentRow& row : FRows)
        if (row.Matches(object))
            return &row;
    return nullptr;
}

void MarkLiveCaption(QObject* object) {
    object->setProperty("LiveCaption", true);
}

void MarkLiveHint(QObject* object) {
    object->setProperty("LiveHint", true);
}

bool HasLiveCaption(const QObject* object) {
    return object->property("LiveCaption").toBool();
}

bool HasLiveHint(const QObject* object) {
    return object->property("LiveHint").toBool();
}

int ComponentTag(const QObject* object) {
    // Actions carry their tag as their data, other objects as the property "Tag".
    if (const auto* action = qobject_cast<const QAction*>(object))
        return action->data().toInt();
    return object->property("Tag").toInt();
}
