#pragma once

#include "app/ImageView.h"
#include "app/QtUserDialogs.h"
#include "base/Bitmap32.h"
#include "layers/BitmapLayer.h"

#include <QMainWindow>

class QAction;
class QLabel;

// The main window: the image view with the depth map and its overlays, menus and status bar.
class TFormMain : public QMainWindow, private IViewMouseSink {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);

    // Opens a pair; false (with a message through Dialogs()) when it is refused. A refused pair
    // of unequal sizes leaves nothing shown; an unreadable file leaves the current pair.
    bool OpenPair(const QString& monoFile, const QString& depthFile);

    // Replaces the dialogs used for questions and messages (tests script the answers).
    void SetDialogs(IUserDialogs* dialogs) { FDialogs = dialogs ? dialogs : &FQtDialogs; }
    IUserDialogs& Dialogs() { return *FDialogs; }

    TImageView* View() { return FView; }
    const Bitmap32& Depth() const { return FDepth; }
    const Bitmap32& Mono() const { return FMono; }
    QAction* ActionEbeneMonoView() { return FActionMonoView; }

private:
    void CreateActions();
    void ChoosePair();
    void UpdateCaption();
    void ShowMousePosition(const QPointF& imagePos);

    void ViewMouseDown(const TViewMouse&) override {}
    void ViewMouseMove(const TViewMouse& event) override;
    void ViewMouseUp(const TViewMouse&) override {}
    void ViewMouseWheel(const TViewMouse&) override {}
    void ViewMouseEnter() override {}
    void ViewMouseLeave() override;

    TImageView* FView = nullptr;
    QLabel* FStatusMouse = nullptr;
    Bitmap32 FDepth;
    Bitmap32 FMono;
    TBitmapLayer FDepthLayer;
    TBitmapLayer FMonoLayer;
    QString FMonoFile;
    QString FDepthFile;
    TQtUserDialogs FQtDialogs{this};
    IUserDialogs* FDialogs = &FQtDialogs;

    QAction* FActionOpen = nullptr;
    QAction* FActionSizeFit = nullptr;
    QAction* FActionSizeOrg = nullptr;
    QAction* FActionMonoView = nullptr;
};
