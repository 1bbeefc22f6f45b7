/*
 * Ties the mode bar, the preview maker and the preview window together. A mode from the bar goes
 * to the maker along with the two owned frames. The window is then pointed at the anaglyph or at
 * the first frame, and one update is requested. For wiggle, a precise timer swaps the frames, and
 * an event filter stops it on the window's Hide event and restarts it on Show. The bar's choice is
 * written to and read from the FormPreview section of the state files.
 */
#include "app/PreviewStereo.h"

#include "app/FormPreview.h"
#include "app/PreviewModeBar.h"
#include "base/IniFile.h"
#include "editor/StateFiles.h"
#include "views/PreviewMaker.h"

#include <QBoxLayout>
#include <QEvent>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("FormPreview");
const QString kModeKey = QStringLiteral("StereoMode");
const QString kHalfWidthKey = QStringLiteral("HalbeBreite");
const QString kRateKey = QStringLiteral("WiggleRate");

} // namespace

TPreviewStereo::TPreviewStereo(TFormPreview& preview, TPreviewMaker& maker, Bitmap32& anaglyph,
                               std::function<void()> requestUpdate)
    : QObject(&preview), FPreview(preview), FMaker(maker), FAnaglyph(anaglyph),
      FRequestUpdate(std::move(requestUpdate)) {
    setObjectName(QStringLiteral("PreviewStereo"));
    FBar = new TPreviewModeBar(&preview);
    // The bar is placed at the top only when the window's layout is a box layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(preview.layout()))
        layout->insertWidget(0, FBar, 0);
    // The bar starts from the maker's mode and width but with the default rate, because the maker
    // keeps no rate.
    FBar->SetChoice(maker.StereoMode(), maker.HalfWidth(), kWiggleRateDefault);
    connect(FBar, &TPreviewModeBar::ModeChanged, this, &TPreviewStereo::ApplyMode);
    connect(FBar, &TPreviewModeBar::WiggleRateChanged, this, &TPreviewStereo::SetWiggleRate);

    // Only the picture on screen repaints; the other wiggle frame is shown whole at its turn.
    for (Bitmap32* picture : {&FFirst, &FSecond})
        picture->OnChange = [this, picture](const TRect& r) {
            // Changes to the frame not on screen are dropped; that frame is repainted whole when
            // Show switches to it.
            if (FShown == picture)
                FPreview.PictureChanged(QRect(r.Left, r.Top, r.Width(), r.Height()));
        };
    FWiggle.setTimerType(Qt::PreciseTimer);
    SetWiggleRate(kWiggleRateDefault);
    connect(&FWiggle, &QTimer::timeout, this, &TPreviewStereo::WiggleTick);
    preview.installEventFilter(this);
    FShown = &FAnaglyph;
    ApplyMode();
}

TPreviewStereo::~TPreviewStereo() {
    // The maker must not keep building into pictures that are gone.
    FMaker.SetStereoMode(FMaker.AnaglyphColours());
}

void TPreviewStereo::ApplyMode() {
    // The timer is stopped first, so any mode other than wiggle leaves it stopped. For wiggle it
    // restarts below, but only if the window is visible.
    FWiggle.stop();
    const TStereoMode mode = FBar->Mode();
    FMaker.SetStereoMode(mode, FBar->HalfWidth(), &FFirst, &FSecond);
    FPreview.SetPairSideBySide(mode == stm_SideBySide || mode == stm_CrossEyed);
    // Colour modes show the shared anaglyph; every other mode starts on FFirst, which is the left
    // frame for wiggle.
    Show(IsAnaglyphMode(mode) ? &FAnaglyph : &FFirst);
    if (mode == stm_Wiggle)
        StartWiggleIfShown();
    if (FRequestUpdate)
        FRequestUpdate();
}

void TPreviewStereo::SetWiggleRate(int viewsPerSecond) {
    // Integer milliseconds per view: for example, a rate of 3 gives 1000 / 3 = 333 ms. Clamping
    // keeps the divisor from being zero.
    FWiggle.setInterval(1000 / std::clamp(viewsPerSecond, kWiggleRateMin, kWiggleRateMax));
}

void TPreviewStereo::WiggleTick() {
    // A tick still queued after the maker has left wiggle changes nothing.
    if (FMaker.StereoMode() != stm_Wiggle)
        return;
    Show(FShown == &FFirst ? &FSecond : &FFirst);
}

void TPreviewStereo::Show(const Bitmap32* picture) {
    // The size is taken beforehand so that synchronisation with the main view restarts only when
    // the new picture's size differs.
    const QSize before = FPreview.ImgView()->ImageSize();
    FShown = picture;
    FPreview.SetBitmap(picture);
    // SetBitmap repaints only on a change of size; a frame of the same size replaces all.
    FPreview.PictureChanged(QRect());
    if (FPreview.ImgView()->ImageSize() != before)
        FPreview.StartSynchronisation();
}

void TPreviewStereo::StartWiggleIfShown() {
    if (FPreview.isVisible() && FMaker.StereoMode() == stm_Wiggle)
        FWiggle.start();
}

bool TPreviewStereo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FPreview) {
        // The event is only observed, never consumed; the base filter's result is returned.
        if (event->type() == QEvent::Hide)
            FWiggle.stop();
        else if (event->type() == QEvent::Show)
            StartWiggleIfShown();
    }
    return QObject::eventFilter(watched, event);
}

void TPreviewStereo::WriteState(TIniFile& ini) const {
    ini.WriteString(kSection, kModeKey, StereoModeIdent(FBar->Mode()));
    ini.WriteBool(kSection, kHalfWidthKey, FBar->HalfWidth());
    ini.WriteInteger(kSection, kRateKey, FBar->WiggleRate());
}

void TPreviewStereo::ReadState(const TIniFile& ini) {
    // Each missing key falls back to the bar's current value, so a file without the section leaves
    // the choice unchanged.
    const TStereoMode mode =
        StereoModeFromIdent(ini.ReadString(kSection, kModeKey, StereoModeIdent(FBar->Mode())));
    const bool half = ini.ReadBool(kSection, kHalfWidthKey, FBar->HalfWidth());
    const int rate = ini.ReadInteger(kSection, kRateKey, FBar->WiggleRate());
    FBar->SetChoice(mode, half, rate);
    // SetChoice blocks the spin box signal that would otherwise set the interval, so the interval
    // is set here from the clamped rate.
    SetWiggleRate(FBar->WiggleRate());
    // The signals from SetChoice are blocked, so the mode is applied here, and only when it
    // differs from the maker's. An unchanged choice does not rebuild the pair.
    if (mode != FMaker.StereoMode() || half != FMaker.HalfWidth())
        ApplyMode();
}

void TPreviewStereo::RegisterState(TStateFiles& files) {
    // The files may outlive the window: the registration ends with it.
    FStateSubscription = files.AddWindowState([this](TIniFile& ini) { WriteState(ini); },
                                              [this](const TIniFile& ini) { ReadState(ini); });
}
