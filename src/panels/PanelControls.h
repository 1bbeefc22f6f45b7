#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QAbstractButton;
class QAction;
class QColor;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TEditZahlSpin;

// The small things every side panel does with its controls when it shows the editing state:
// set a value only when it differs (so a field being typed in keeps its cursor and no change
// signal echoes back), refill a list only when its entries changed.

// A caption label named `name` (may be empty).
QLabel* NewCaption(const QString& text, QWidget* parent, const char* name = nullptr);
// A caption of a tool-panel row: all of them as wide as the longest ("Konstante:"), so the
// fields line up.
QLabel* NewRowCaption(const QString& text, QWidget* parent, const char* name);
// A flat 22-pixel tool button for a command picture.
QToolButton* NewSmallButton(const char* name, QWidget* parent);
// A number field with its range.
TEditZahlSpin* NewZahlSpin(const char* name, double min, double max, QWidget* parent);

void ShowValue(TEditZahlSpin* field, double value);
void ShowText(QLabel* label, const QString& text);
void ShowText(QLineEdit* edit, const QString& text);
void ShowText(QAbstractButton* button, const QString& text);
// Replaces the entries when texts or data differ; then selects the entry carrying `selected`
// (none when no entry does).
void ShowItems(QComboBox* box, const QStringList& texts, const QVariantList& data,
               const QVariant& selected);
void SelectData(QComboBox* box, const QVariant& data);
// The entries' texts in the current language (after a language switch), entries unchanged.
void ShowItemTexts(QComboBox* box, const QStringList& texts);
// The background colour of a frame (its window role), for highlights and colour fields.
void ShowBackground(QWidget* widget, const QColor& colour);
// A push button that runs an action and shows its caption, hint and enabled state.
void BindButton(QPushButton* button, QAction* action);
