#pragma once

#include "base/Subscription.h"
#include "editor/EditorHost.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class QLabel;
class TDataModuleMain;
class TFormEditBatch;
class TFormPreview;
class TImageView;
class TMainToolBar;
class TMaskMergeWindow;
class TSidePages;
class TStatusBarMain;
class TToolsBar;
class TDepthScaleInput;
class TViewInput;

// The main window: the image view in the centre with the controller's layers, the menus, the
// top bar with the option panels of the active tool, the left tool bar with the two flyouts, the
// side pages (tools, layer panels, depth scale) and the status bar. It decides nothing: every
// button and menu entry is one of the controller's actions, its own handlers forward to the
// controller, and what it shows it takes from the controller in a step of UpdateActions.
//
// The window exists before the controller (the controller's construction needs the window's
// host); Bind then places the controller's layers, actions and panels.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int MinWidth = 1024;
    static constexpr int MinHeight = 576;

    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The windows made after the controller may be null (tests bind only what they need).
    void Bind(TDataModuleMain& dm, TFormPreview* preview, TMaskMergeWindow* merge,
              TFormEditBatch* editBatch);
    // Runs once when the window is first shown (FormShow of the start-up).
    void SetOnFirstShow(std::function<void()> handler) { FOnFirstShow = std::move(handler); }

    // What the controller's host hands to the window.
    void SetProgress(int value, bool visible);
    void SetAutoSaveStatus(const QString& text);
    void SetViewVisible(bool visible);
    // The tool dispatch drives the view: panning, the pointer put back after a size drag, the
    // pointer shape and the status bar.
    void ScrollView(const QPointF& delta);
    void SetPointerPos(const QPointF& viewPos);
    void SetViewCursor(TMouseUsage usage, TMaskEditModus mode);
    void ShowMouseStatus(const TMouseStatus& status);
    // The window's step of UpdateActions.
    void UpdateWindow();
    // Texts the window takes from the message table (after a change of language).
    void ShowTexts();
    // A dropped file: its name goes into the batch editor when that is shown; a work-state
    // file (".dmap" in any case) is opened; anything else is left alone.
    void FileDropped(const QString& fileName);

    TImageView* View() const { return FView; }
    TMainToolBar* ToolBar() const { return FToolBar; }
    TToolsBar* ToolsBar() const { return FToolsBar; }
    TSidePages* SidePages() const { return FSidePages; }
    TStatusBarMain* StatusBarMain() const { return FStatusBar; }
    TViewInput* ViewInput() const { return FViewInput.get(); }
    QLabel* PanelGradAdjustView() const { return FGradView; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BindActions();
    void BindBitmaps();
    void BindPanels();
    void ShowGradView(bool shown);
    void PlaceGradView();
    void UpdateViewStatus();
    void UpdatePictures();
    void RepaintIfOverlaysChanged();

    TImageView* FView;
    QLabel* FGradView;
    TDataModuleMain* FDm = nullptr;
    TFormPreview* FPreview = nullptr;
    TMaskMergeWindow* FMerge = nullptr;
    TFormEditBatch* FEditBatch = nullptr;
    TMainToolBar* FToolBar = nullptr;
    TToolsBar* FToolsBar = nullptr;
    TSidePages* FSidePages = nullptr;
    TStatusBarMain* FStatusBar = nullptr;
    std::unique_ptr<TViewInput> FViewInput;
    std::unique_ptr<TDepthScaleInput> FDepthScaleInput;
    std::function<void()> FOnFirstShow;
    bool FShown = false;
    QString FOverlaySignature;
    // The controller's callbacks into the window end with it.
    std::vector<TSubscription> FSubscriptions;
};
