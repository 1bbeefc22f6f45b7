#pragma once

#include "app/ImageView.h"
#include "layers/BitmapLayer.h"

#include <QTimer>
#include <QWidget>

class Bitmap32;

// The preview window: the anaglyph in a view of its own that can be zoomed with the wheel
// (0.1 .. 10, about the anchor as in the main view) and dragged with any mouse button. It can
// follow the main view: after a burst of zoom or scroll changes of the main view one 2 ms
// single-shot timer takes the main view's scale (option AutoZoom) and centres the preview on
// the image point at the centre of the main view (option SynchrBereich). A picture of the two
// views side by side holds that point twice: it is shown no larger than fits the window's
// width, centred between the halves, so both halves stay in sight. Closing only hides it.
//
// User-interface thread only.
class TFormPreview : public QWidget, private IViewMouseSink {
    Q_OBJECT
public:
    static constexpr int SynchronisationDelayMs = 2;

    explicit TFormPreview(QWidget* parent = nullptr);

    TImageView* ImgView() { return FView; }
    // The picture shown (not owned); null shows nothing.
    void SetBitmap(const Bitmap32* bitmap);
    // The main view the preview follows (not owned).
    void SetMainView(const TImageView* view) { FMainView = view; }

    bool AutoZoom() const { return FAutoZoom; }
    bool SynchrBereich() const { return FSynchrBereich; }
    bool Dragging() const { return FMouseUsage == 2; }
    // The picture holds the two views side by side (parallel or cross-eyed viewing).
    void SetPairSideBySide(bool on);
    bool PairSideBySide() const { return FPairSideBySide; }

public slots:
    // The check marks of the two options; each toggle starts the synchronisation timer.
    void SetAutoZoom(bool on);
    void SetSynchrBereich(bool on);
    // A change of the main view: starts the timer unless it is already running, so a burst of
    // changes ends in one synchronisation.
    void StartSynchronisation();
    // The timer's tick (tests call it directly).
    void Synchronise();
    // The picture changed within an area of its pixels (its size may have changed too).
    void PictureChanged(const QRect& area);

signals:
    void Synchronised();

private:
    void ViewMouseDown(const TViewMouse& event) override;
    void ViewMouseMove(const TViewMouse& event) override;
    void ViewMouseUp(const TViewMouse& event) override;
    void ViewMouseWheel(const TViewMouse& event) override;
    void ViewMouseEnter() override;
    void ViewMouseLeave() override {}
    void UpdateCursor();

    TImageView* FView;
    TBitmapLayer FLayer;
    const Bitmap32* FBitmap = nullptr;
    const TImageView* FMainView = nullptr;
    QTimer FTimerPreviewSynchronice;
    bool FAutoZoom = true;
    bool FSynchrBereich = true;
    bool FPairSideBySide = false;
    // 0 at start, 1 idle, 2 dragging.
    int FMouseUsage = 0;
    QPointF FViewMove;
};
