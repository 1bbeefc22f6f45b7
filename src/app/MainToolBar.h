#pragma once

#include <QToolBar>

class TAutoSavePanel;
class TBrushOptions;
class TDataModuleMain;
class TMaskOptions;

// The top bar: previous pair, open, next pair | auto-save status (and the progress bar in its
// place) | save, save copy | fit, 100 %, preview | batch run | undo, redo. The option panels of
// the active tool follow in a bar of their own (OptionsBar), which the window places after it:
// in one row they would not fit a window of the smallest size.
class TMainToolBar : public QToolBar {
    Q_OBJECT
public:
    TMainToolBar(TDataModuleMain& dm, QWidget* parent = nullptr);

    TAutoSavePanel* AutoSave() const { return FAutoSave; }
    QToolBar* OptionsBar() const { return FOptionsBar; }
    TMaskOptions* MaskOptions() const { return FMaskOptions; }
    TBrushOptions* BrushOptions() const { return FBrushOptions; }

private:
    void AddActions(TDataModuleMain& dm, std::initializer_list<const char*> names);

    TAutoSavePanel* FAutoSave;
    QToolBar* FOptionsBar;
    TMaskOptions* FMaskOptions;
    TBrushOptions* FBrushOptions;
};
