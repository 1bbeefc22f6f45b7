#pragma once

#include "editor/DataModulTypes.h"

#include <QFrame>
#include <QIcon>

class Bitmap32;
class QAction;
class QLabel;
class QSlider;
class QToolButton;
class TLayerPanelState;
class TThumbnail;

// One layer panel of the view page (topographic map, mono image, depth map, anaglyph): caption,
// thumbnail of the layer's picture, the view button that cycles the overlay's visibility, the
// opacity track bar (0 .. 255) with its percentage, and on the topographic panel the
// contour-line track bar (3 .. 255). The panel shows the state the controller holds
// (ShowState) and forwards the person's changes as signals; it decides nothing itself.
class TFrameEbene : public QFrame {
    Q_OBJECT
public:
    // name: the panel's object name ("FrameEbeneTopo"). The depth-map panel has neither view
    // button nor opacity controls; the topographic panel has the line-count track bar.
    TFrameEbene(const QString& name, bool hasViewButton, bool withLines, QWidget* parent = nullptr);

    // The view button's picture of a status: on, partly transparent (both adjusted states),
    // off.
    static QIcon StatusIcon(TOverlayViewStatus status);
    static QString StatusPicture(TOverlayViewStatus status);

    // Shows status picture, opacity, number of lines, caption (also as hint) and whether the
    // thumbnail is shown. Emits nothing.
    void ShowState(const TLayerPanelState& state);
    // The picture the thumbnail shows (not owned; scaled when painted, never copied).
    void SetThumbnailBitmap(const Bitmap32* bitmap);
    // The thumbnail's picture changed.
    void RefreshThumbnail();
    // Binds the view button to the view action (F2, F3, F4): the button then triggers the
    // action and shows its picture.
    void SetViewAction(QAction* action);

    QToolButton* ViewButton() const { return FViewButton; }
    QSlider* OpacityTrackBar() const { return FTrackBarOpazitaet; }
    QSlider* LinesTrackBar() const { return FTrackBarLinien; }
    QString OpacityText() const;
    QString LinesText() const;

signals:
    // The view button was clicked while no action is bound.
    void ViewButtonClicked();
    void OpacityChanged(int position);
    void LinesChanged(int position);

private:
    void UpdateOpacityText();
    void UpdateLinesText();

    QLabel* FLabelBez;
    TThumbnail* FThumbnail;
    QToolButton* FViewButton = nullptr;
    QLabel* FLabelOpazitaet = nullptr;
    QSlider* FTrackBarOpazitaet = nullptr;
    QLabel* FLabelLinien = nullptr;
    QSlider* FTrackBarLinien = nullptr;
    bool FShowing = false;
};
