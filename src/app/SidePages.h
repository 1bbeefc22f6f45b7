#pragma once

#include <QTabWidget>

class Bitmap32;
class QLabel;
class TDataModuleMain;
class TFrameEbene;
class TFrameTiefe;
class TLayerPanelState;

// The right side of the main window, a page control with two pages.
// "Werkzeug": the place of the eight measurement-point panels (FrameMesspunkt_1 .. 8), the tool
// editor (PanelToolAdfust) and the plane editor (PanelEbeneAdjust, hidden at start) above the
// depth scale FrameTiefe1. "Ansicht": the layer panels of the topographic map, the mono image,
// the depth map and the anaglyph, each showing the controller's panel state and forwarding
// the person's changes to it.
class TSidePages : public QTabWidget {
    Q_OBJECT
public:
    TSidePages(TDataModuleMain& dm, QWidget* parent = nullptr);

    // The layer panels and editor places take the controller's state.
    void ShowState();
    // The thumbnails repaint (their pictures changed).
    void RefreshThumbnails();

    TFrameTiefe* FrameTiefe() const { return FFrameTiefe; }
    TFrameEbene* FrameEbeneTopo() const { return FPanels[0]; }
    TFrameEbene* FrameEbeneMono() const { return FPanels[1]; }
    TFrameEbene* FrameEbeneTMap() const { return FPanels[2]; }
    TFrameEbene* FrameEbeneAnag() const { return FPanels[3]; }
    QWidget* PanelToolAdfust() const { return FPanelToolAdfust; }
    QWidget* PanelEbeneAdjust() const { return FPanelEbeneAdjust; }
    QWidget* PanelMesspunkte() const { return FPanelMesspunkte; }

signals:
    // An overlay's visibility or opacity changed: the view repaints.
    void OverlayChanged();

private:
    QWidget* BuildToolPage();
    QWidget* BuildViewPage();
    TFrameEbene* AddPanel(QWidget* page, TLayerPanelState& state, const Bitmap32* thumbnail,
                          const char* viewAction);

    TDataModuleMain& FDm;
    TFrameTiefe* FFrameTiefe = nullptr;
    TFrameEbene* FPanels[4] = {};
    TLayerPanelState* FStates[4] = {};
    QWidget* FPanelToolAdfust = nullptr;
    QWidget* FPanelEbeneAdjust = nullptr;
    QWidget* FPanelMesspunkte = nullptr;
};
