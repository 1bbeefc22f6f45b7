/*
 * Shows the anaglyph bitmap in its own window with the controller's view logic. The main window
 * calls StartSynchronisation, which arms a single-shot timer; Synchronise then copies the main
 * view's scale and centre, as AutoZoom and SynchrBereich allow. In side-by-side mode the scale is
 * capped to fit the width. The window is its own mouse sink and can be dragged to pan. FMouseUsage
 * is 0 before the pointer first enters, 1 while hovering and 2 while dragging.
 */
#include "app/FormPreview.h"

#include "base/Bitmap32.h"
#include "texts/ComponentRows.h"
#include "widgets/ActionIcons.h"

#include <QVBoxLayout>

#include <algorithm>

TFormPreview::TFormPreview(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormPreview"));
    setWindowTitle(QStringLiteral("Anaglyphe (Dubois)"));
    // The caption names the open pair (t_FormPreviewCaption).
    MarkLiveCaption(this);
    setWindowIcon(ApplicationIcon());
    resize(800, 600);

    FView = new TImageView(this);
    FView->setObjectName(QStringLiteral("ImgView"));
    // Zoom is kept between 0.1 and 10, and the view starts in free-scale mode.
    FView->SetScaleLimits(0.1, 10);
    FView->SetViewStatus(vst_Scl);
    FView->AddLayer(&FLayer);
    FView->SetMouseSink(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView, 1);

    FTimerPreviewSynchronice.setSingleShot(true);
    FTimerPreviewSynchronice.setInterval(SynchronisationDelayMs);
    connect(&FTimerPreviewSynchronice, &QTimer::timeout, this, &TFormPreview::Synchronise);
}

void TFormPreview::SetBitmap(const Bitmap32* bitmap) {
    FBitmap = bitmap;
    FLayer.SetBitmap(bitmap);
    // An empty rectangle suffices here: a new size resizes the view instead of invalidating.
    PictureChanged(QRect());
}

void TFormPreview::PictureChanged(const QRect& area) {
    const QSize size = FBitmap ? QSize(FBitmap->Width(), FBitmap->Height()) : QSize();
    // After a size change the method returns without invalidating, since the whole image is new.
    if (size != FView->ImageSize()) {
        FView->SetImageSize(size);
        UpdateCursor();
        return;
    }
    FView->InvalidateImageRect(area);
}

void TFormPreview::SetAutoZoom(bool on) {
    FAutoZoom = on;
    StartSynchronisation();
}

void TFormPreview::SetSynchrBereich(bool on) {
    FSynchrBereich = on;
    StartSynchronisation();
}

void TFormPreview::StartSynchronisation() {
    // A running timer is not restarted, so a burst of requests within the delay gives one
    // synchronisation at the end of the first delay.
    if (!FTimerPreviewSynchronice.isActive())
        FTimerPreviewSynchronice.start();
}

void TFormPreview::SetPairSideBySide(bool on) {
    FPairSideBySide = on;
    StartSynchronisation();
}

void TFormPreview::Synchronise() {
    FTimerPreviewSynchronice.stop();
    if (FMainView) {
        if (FPairSideBySide) {
            // The main view's place lies once in each half: at the main view's zoom the window
            // would show one half only. Both halves stay in the window's width, and the height
            // follows the main view.
            const double width = std::max(1, FView->ImageSize().width());
            const double fit = FView->width() / width;
            if (FAutoZoom)
                FView->SetScale(std::min(FMainView->Scale(), fit));
            if (FSynchrBereich)
                FView->CentreOn(QPointF(width / 2, FMainView->CentreImagePoint().y()));
        } else {
            if (FAutoZoom)
                FView->SetScale(FMainView->Scale());
            if (FSynchrBereich)
                FView->CentreOn(FMainView->CentreImagePoint());
        }
        UpdateCursor();
    }
    // Emitted even when no main view is set.
    emit Synchronised();
}

void TFormPreview::ViewMouseDown(const TViewMouse& event) {
    FViewMove = event.Pos;
    FMouseUsage = 2;
    // Dragging switches the view to free scale so that it can be panned.
    FView->SetViewStatus(vst_Scl);
    UpdateCursor();
}

void TFormPreview::ViewMouseMove(const TViewMouse& event) {
    if (FMouseUsage == 2) {
        // The picture follows the pointer.
        FView->ScrollBy(event.Pos - FViewMove);
        FViewMove = event.Pos;
    }
}

void TFormPreview::ViewMouseUp(const TViewMouse&) {
    FMouseUsage = 1;
    UpdateCursor();
}

void TFormPreview::ViewMouseWheel(const TViewMouse&) {
    UpdateCursor();
}

void TFormPreview::ViewMouseEnter() {
    if (FMouseUsage == 0)
        FMouseUsage = 1;
    UpdateCursor();
}

// An open hand where there is something to drag, a closed one while dragging.
void TFormPreview::UpdateCursor() {
    if (FMouseUsage == 2) {
        FView->setCursor(Qt::ClosedHandCursor);
    } else if (FMouseUsage == 1) {
        const QSizeF shown = QSizeF(FView->ImageSize()) * FView->Scale();
        // The open hand appears only when the scaled image is larger than the view in either
        // direction, so there is something to pan.
        if (shown.width() > FView->width() || shown.height() > FView->height())
            FView->setCursor(Qt::OpenHandCursor);
        else
            FView->unsetCursor();
    }
}
