#pragma once

class QObject;

// The widgets' part of the one table that says how controls keep their texts in language files
// and their state in settings files (texts/ComponentRows.h holds the rows of actions and action
// lists). Call once at start-up, before any window's texts are applied or its state is read.
//
// | control                          | language file                | settings file             |
// |----------------------------------|------------------------------|---------------------------|
// | window (a top-level widget)      | Caption (window title), Hint | -                         |
// | TRadioGroup                      | Caption, Hint, Items         | Items, ItemIndex          |
// | tab page (page of a QTabWidget)  | Caption (tab text), Hint     | -                         |
// | QMenu (a menu entry with no      | Caption (title), Hint        | -                         |
// |   action of its own)             |                              |                           |
// | QGroupBox                        | Caption (title), Hint        | -                         |
// | QToolButton showing an action    | - (the action has the texts) | -                         |
// | QToolButton                      | Caption, Hint                | -                         |
// | QCheckBox, QRadioButton          | Caption, Hint                | Checked                   |
// | other buttons                    | Caption, Hint                | -                         |
// | TLabelFormat                     | Caption (with its tags), Hint| -                         |
// | QLabel                           | Caption, Hint                | -                         |
// | TEditZahlSpin                    | Hint (without the range)     | Text                      |
// | QPlainTextEdit, QTextEdit (memo) | Hint                         | Lines                     |
// | QListWidget                      | Hint                         | Items, State (check marks)|
// | QComboBox                        | Hint                         | Items, ItemIndex          |
// | QSlider (track bar)              | Hint                         | Position                  |
// | QLineEdit                        | Hint                         | Text                      |
// | any other widget                 | Hint                         | -                         |
//
// A caption is written when it is not empty and differs from the control's name (a menu's when
// it is no separator); a hint whenever it is not empty. Registers once; later calls do nothing.
void RegisterControlTextMapping();

// True for a widget that is a window of its own (not a menu, tool tip or other pop-up).
bool IsWindowWidget(const QObject* object);
