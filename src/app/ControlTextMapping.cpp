/*
 * Registers, once per process, the table of rows that tell the text and state code how to read and
 * write each kind of widget. A row says which value is a widget's caption, which is its hint, and
 * which values are kept as state under which key. Each row pairs a name with a match test.
 * RegisterControlTextMapping adds the rows in order, most specific class first. The helpers build
 * each row either from Qt properties through PropertyAccess or from typed getter and setter
 * lambdas through Access.
 */
#include "app/ControlTextMapping.h"

#include "app/EditZahlSpin.h"
#include "app/LabelFormat.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Access wraps typed getter and setter lambdas into the untyped form a row stores. The static_cast
// assumes the row's match test has admitted only objects of class W.
template <class W, class Get, class Set> TValueAccess Access(Get get, Set set) {
    TValueAccess a;
    a.Get = [get](const QObject* o) { return QVariant(get(static_cast<const W*>(o))); };
    a.Set = [set](QObject* o, const QVariant& v) { set(static_cast<W*>(o), v); };
    return a;
}

// A memo's lines; an empty memo has none.
QStringList TextLines(const QString& text) {
    // Splitting an empty text would give one empty line, so an empty text gives an empty list
    // instead; "a\nb" gives two lines.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// The tab widget showing a page, and the page's index in it.
QTabWidget* TabOfPage(const QObject* object, int* index) {
    const auto* page = qobject_cast<const QWidget*>(object);
    // A QTabWidget keeps its pages inside its own QStackedWidget, so the test looks for the tab
    // widget as the page's grandparent.
    const auto* stack = page ? qobject_cast<const QStackedWidget*>(page->parentWidget()) : nullptr;
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(const_cast<QWidget*>(page));
    // A page whose grandparent is a tab widget but which is missing from that widget's index list
    // also gives nullptr.
    return *index >= 0 ? tabs : nullptr;
}

TComponentRow Row(const char* name, std::function<bool(const QObject*)> matches) {
    TComponentRow row;
    row.Name = QLatin1String(name);
    row.Matches = std::move(matches);
    // Every row starts with the toolTip property as its hint, and some rows below replace or clear
    // it.
    row.Hint = PropertyAccess("toolTip");
    return row;
}

TComponentRow Row(const char* className) {
    return Row(className, InheritsClass(className));
}

// Caption and hint of a control whose caption is its "text" (or another) property.
TComponentRow CaptionRow(const char* className, const char* captionProperty = "text") {
    TComponentRow row = Row(className);
    row.Caption = PropertyAccess(captionProperty);
    return row;
}

TComponentRow WindowRow() {
    // Windows are matched by IsWindowWidget and not by class, so a top-level widget of any class
    // matches this row.
    TComponentRow row = Row("Window", IsWindowWidget);
    row.Caption = PropertyAccess("windowTitle");
    return row;
}

TComponentRow RadioGroupRow() {
    TComponentRow row = CaptionRow("TRadioGroup", "title");
    row.TextItems = PropertyAccess("items");
    // The radio group keeps its items as a numbered list and the chosen index as an integer.
    row.State = {{TStateKind::NumberedList, QStringLiteral("Items"), PropertyAccess("items")},
                 {TStateKind::Integer, QStringLiteral("ItemIndex"), PropertyAccess("itemIndex")}};
    return row;
}

TComponentRow TabPageRow() {
    TComponentRow row = Row("TabPage", [](const QObject* o) {
        int index = 0;
        return TabOfPage(o, &index) != nullptr;
    });
    // These accessors call TabOfPage again without a null check. They depend on the row's test
    // having already found a tab widget for the object.
    row.Caption.Get = [](const QObject* o) {
        int index = 0;
        return QVariant(TabOfPage(o, &index)->tabText(index));
    };
    row.Caption.Set = [](QObject* o, const QVariant& v) {
        int index = 0;
        TabOfPage(o, &index)->setTabText(index, v.toString());
    };
    row.Hint.Get = [](const QObject* o) {
        int index = 0;
        return QVariant(TabOfPage(o, &index)->tabToolTip(index));
    };
    row.Hint.Set = [](QObject* o, const QVariant& v) {
        int index = 0;
        TabOfPage(o, &index)->setTabToolTip(index, v.toString());
    };
    return row;
}

TComponentRow MenuRow() {
    TComponentRow row = CaptionRow("QMenu", "title");
    row.CaptionRule = TCaptionRule::NotEmptyNorSeparator;
    return row;
}

// A tool button showing an action takes its texts from the action.
TComponentRow ActionButtonRow() {
    TComponentRow row =
        Row("QToolButtonWithAction", InheritsClass("QToolButton", [](const QObject* o) {
                // Only tool buttons that have a default action match this row; the plain
                // QToolButton row after it takes the others.
                return static_cast<const QToolButton*>(o)->defaultAction();
            }));
    // With the hint access cleared, this row neither reads nor writes the button's tooltip.
    row.Hint = {};
    return row;
}

TComponentRow CheckedRow(const char* className) {
    TComponentRow row = CaptionRow(className);
    row.State = {{TStateKind::Checked, QStringLiteral("Checked"), PropertyAccess("checked")}};
    return row;
}

TComponentRow LabelFormatRow() {
    TComponentRow row = Row("TLabelFormat");
    row.Caption = Access<TLabelFormat>(
        [](const TLabelFormat* l) { return l->Caption(); },
        [](TLabelFormat* l, const QVariant& v) { l->SetCaption(v.toString()); });
    return row;
}

TComponentRow EditZahlSpinRow() {
    TComponentRow row = Row("TEditZahlSpin");
    row.Hint = Access<TEditZahlSpin>(
        [](const TEditZahlSpin* e) { return e->Hint(); },
        [](TEditZahlSpin* e, const QVariant& v) { e->SetHint(v.toString()); });
    auto text =
        Access<TEditZahlSpin>([](const TEditZahlSpin* e) { return e->DisplayText(e->Value()); },
                              [](TEditZahlSpin* e, const QVariant& v) {
                                  // The kept text is trimmed, a decimal comma becomes a point, and
                                  // the number shown is divided by the display factor: "2,5" with
                                  // factor 100 sets 0.025. Text that does not parse, or parses as
                                  // infinite, leaves the value unchanged.
                                  QString t = v.toString().trimmed();
                                  t.replace(u',', u'.');
                                  bool ok = false;
                                  const double shown = t.toDouble(&ok);
                                  if (ok && std::isfinite(shown))
                                      e->SetValue(shown / e->DisplayFactor());
                              });
    row.State = {{TStateKind::EditText, QStringLiteral("Text"), text}};
    return row;
}

template <class Memo> TComponentRow MemoRow(const char* className) {
    TComponentRow row = Row(className);
    auto lines = Access<Memo>(
        [](const Memo* m) { return TextLines(m->toPlainText()); },
        [](Memo* m, const QVariant& v) { m->setPlainText(v.toStringList().join(u'\n')); });
    row.State = {{TStateKind::NumberedList, QStringLiteral("Lines"), lines}};
    return row;
}

TComponentRow ListBoxRow() {
    TComponentRow row = Row("QListWidget");
    auto items = Access<QListWidget>(
        [](const QListWidget* l) {
            QStringList texts;
            for (int i = 0; i < l->count(); ++i)
                texts << l->item(i)->text();
            return texts;
        },
        [](QListWidget* l, const QVariant& v) {
            l->clear();
            l->addItems(v.toStringList());
        });
    // Check marks as 0 unchecked, 1 checked, 2 grayed; items showing no check box have none.
    auto states = Access<QListWidget>(
        [](const QListWidget* l) {
            QVariantList list;
            for (int i = 0; i < l->count(); ++i) {
                const QListWidgetItem* item = l->item(i);
                // An item without check-state data gives an invalid QVariant, kept as a gap so the
                // positions still line up with Items.
                if (!item->data(Qt::CheckStateRole).isValid()) {
                    list << QVariant();
                    continue;
                }
                const Qt::CheckState s = item->checkState();
                list << QVariant(s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
            }
            return list;
        },
        [](QListWidget* l, const QVariant& v) {
            const QVariantList list = v.toList();
            // Only as many items as both lists hold are updated. Gaps are skipped, and any number
            // other than 1 or 2 sets Unchecked.
            for (int i = 0; i < l->count() && i < list.size(); ++i) {
                if (!list[i].isValid())
                    continue;
                const int s = list[i].toInt();
                l->item(i)->setCheckState(s == 1   ? Qt::Checked
                                          : s == 2 ? Qt::PartiallyChecked
                                                   : Qt::Unchecked);
            }
        });
    // Writing Items clears and rebuilds the list, so State must be written after Items, or its
    // check marks would be lost.
    row.State = {{TStateKind::NumberedList, QStringLiteral("Items"), items},
                 {TStateKind::ItemStates, QStringLiteral("State"), states}};
    return row;
}

TComponentRow ComboBoxRow() {
    TComponentRow row = Row("QComboBox");
    auto items = Access<QComboBox>(
        [](const QComboBox* c) {
            QStringList texts;
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
            return texts;
        },
        [](QComboBox* c, const QVariant& v) {
            // The choice is read after the items; until then it keeps its place if it can.
            const int index = c->currentIndex();
            c->clear();
            c->addItems(v.toStringList());
            // A kept index at or beyond the new item count becomes -1, meaning no choice: index 4
            // with three items clears the choice.
            c->setCurrentIndex(index < c->count() ? index : -1);
        });
    row.State = {
        {TStateKind::NumberedList, QStringLiteral("Items"), items},
        {TStateKind::Integer, QStringLiteral("ItemIndex"), PropertyAccess("currentIndex")}};
    return row;
}

TComponentRow ValueRow(const char* className, TStateKind kind, const char* key,
                       const char* property) {
    TComponentRow row = Row(className);
    row.State = {{kind, QLatin1String(key), PropertyAccess(property)}};
    return row;
}

} // namespace

bool IsWindowWidget(const QObject* object) {
    const auto* w = qobject_cast<const QWidget*>(object);
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    // Popups, tool tips and the desktop widget are windows to Qt but are not counted here.
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

void RegisterControlTextMapping() {
    // The static flag makes every later call return at once, so each row enters the table only
    // once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The window row and the component-window test both use IsWindowWidget, so they agree on what
    // counts as a window.
    SetComponentWindowTest(IsWindowWidget);
    TComponentRows& rows = TComponentRows::Instance();
    // First match wins: special classes before the classes they derive from.
    for (TComponentRow row : {
             // Tool buttons with an action come before plain QToolButton, and check boxes and
             // radio buttons before QAbstractButton. The final QWidget row takes any widget not
             // matched above and handles only its tooltip hint.
             WindowRow(),
             RadioGroupRow(),
             TabPageRow(),
             MenuRow(),
             CaptionRow("QGroupBox", "title"),
             CaptionRow("QToolBar", "windowTitle"),
             ActionButtonRow(),
             CaptionRow("QToolButton"),
             CheckedRow("QCheckBox"),
             CheckedRow("QRadioButton"),
             CaptionRow("QAbstractButton"),
             LabelFormatRow(),
             CaptionRow("QLabel"),
             EditZahlSpinRow(),
             MemoRow<QPlainTextEdit>("QPlainTextEdit"),
             MemoRow<QTextEdit>("QTextEdit"),
             ListBoxRow(),
             ComboBoxRow(),
             ValueRow("QSlider", TStateKind::Integer, "Position", "value"),
             ValueRow("QLineEdit", TStateKind::EditText, "Text", "text"),
             Row("QWidget"),
         })
        rows.Add(std::move(row));
}
