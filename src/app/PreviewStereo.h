#pragma once

#include "base/Bitmap32.h"
#include "base/Subscription.h"
#include "views/StereoMode.h"

#include <QObject>
#include <QTimer>

#include <functional>

class TFormPreview;
class TIniFile;
class TPreviewMaker;
class TPreviewModeBar;
class TStateFiles;

// The stereo mode of the preview window: puts the mode bar above the picture, hands the chosen
// mode to the preview maker and shows the mode's picture. Colour modes show the anaglyph (which
// the main view's overlay shares); side by side and a view alone show a picture of their own;
// wiggle shows its left and right frame in turn, driven by a timer that runs only while the
// window is shown and the mode is chosen. Every frame has the pair's size, so zoom, scroll and
// the synchronisation with the main view carry over from frame to frame.
//
// A change of mode makes the whole pair pending and asks for one preview update, which builds
// the new picture on the band pool.
//
// Lives as a child of the preview window; the maker and the anaglyph must outlive it.
// User-interface thread only.
class TPreviewStereo : public QObject {
    Q_OBJECT
public:
    // requestUpdate schedules an update of the maker's pending area.
    TPreviewStereo(TFormPreview& preview, TPreviewMaker& maker, Bitmap32& anaglyph,
                   std::function<void()> requestUpdate);
    ~TPreviewStereo() override;

    TPreviewModeBar& Bar() { return *FBar; }
    // The picture the window shows now.
    const Bitmap32* Shown() const { return FShown; }
    bool WiggleRunning() const { return FWiggle.isActive(); }
    int WiggleInterval() const { return FWiggle.interval(); }

    // The mode, width and rate in the window's section of settings and work-state files (the
    // mode by its identifier text); reading applies them.
    void WriteState(TIniFile& ini) const;
    void ReadState(const TIniFile& ini);
    // Lets the files keep the state with the other windows' control state.
    void RegisterState(TStateFiles& files);

public slots:
    // The wiggle timer's tick: shows the other frame.
    void WiggleTick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyMode();
    void SetWiggleRate(int viewsPerSecond);
    void Show(const Bitmap32* picture);
    void StartWiggleIfShown();

    TFormPreview& FPreview;
    TPreviewMaker& FMaker;
    Bitmap32& FAnaglyph;
    std::function<void()> FRequestUpdate;
    TPreviewModeBar* FBar;
    // Side by side and a view alone: FFirst. Wiggle: FFirst left, FSecond right frame.
    Bitmap32 FFirst;
    Bitmap32 FSecond;
    const Bitmap32* FShown = nullptr;
    QTimer FWiggle;
    TSubscription FStateSubscription;
};
