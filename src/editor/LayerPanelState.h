#pragma once

#include "editor/DataModulTypes.h"

#include <QString>

#include <functional>

class TBitmapLayer;
class TIniFile;

// The state behind one layer panel of the view page (topographic map, mono image, depth map,
// anaglyph): the overlay's visibility status with its opacity, and for the topographic panel the
// number of contour lines. The panel widget only shows this and forwards the person's changes.
//
// Persisted in settings and work-state files: the status under "FormMain_<name>", key
// OvViewStatus (not for the depth-map panel, which has no view button); the track bars as the
// component state "FormMain_<name>_TrackBarOpazitaet" and "..._TrackBarLinien", key Position.
class TLayerPanelState {
public:
    static constexpr int kOpacityDefault = 50;
    static constexpr int kLinesDefault = 10;

    // name: the panel's object name ("FrameEbeneTopo"); withLines: the topographic panel.
    TLayerPanelState(const QString& name, TOverlayViewStatus start, bool hasViewButton,
                     bool withLines = false);

    const QString& Name() const { return FName; }
    QString SectionName() const { return QStringLiteral("FormMain_") + FName; }
    bool HasViewButton() const { return FHasViewButton; }

    // Binds the overlay it controls (not owned) and applies the status to it.
    void SetOverlay(TBitmapLayer* overlay);
    TBitmapLayer* Overlay() const { return FOverlay; }

    TOverlayViewStatus OverlayViewStatus() const { return FStatus; }
    // Changes and applies the status when it differs.
    void SetOverlayViewStatus(TOverlayViewStatus value);
    // The view action: on, adjusted, off, adjusted again, on.
    void NextOverlayStatus() { SetOverlayViewStatus(NextOverlayViewStatus(FStatus)); }
    // Applies the status to the overlay (visibility and master opacity), then tells
    // OnStatusChanged.
    void UpdateOverlayViewStatus();

    // Opacity track bar, 0 .. 255.
    int Opacity() const { return FOpacity; }
    void SetOpacity(int value);
    // Contour-line track bar, 3 .. 255 (topographic panel).
    int Lines() const { return FLines; }
    void SetLines(int value);
    // Round(255 / lines), the divisor of the topographic map.
    int Divisor() const;

    // Caption text shown above the thumbnail ("Monobild: bild01.jpg").
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value) { FCaption = value; }
    bool ThumbnailVisible() const { return FThumbnailVisible; }
    void SetThumbnailVisible(bool value) { FThumbnailVisible = value; }

    // Key OvViewStatus of the panel's section; an unknown name reads as ovs_On.
    void ReadStatusFromIni(const TIniFile& ini);
    void WriteStatusToIni(TIniFile& ini) const;
    // The track-bar positions; missing keys keep the current values.
    void ReadComponentState(const TIniFile& ini);
    void WriteComponentState(TIniFile& ini) const;

    // After every status change (the controller refreshes its actions).
    std::function<void()> OnStatusChanged;
    // After a change of the number of lines that changes the divisor.
    std::function<void(int divisor)> OnLineChange;

private:
    QString FName;
    TOverlayViewStatus FStatus;
    bool FHasViewButton;
    bool FWithLines;
    TBitmapLayer* FOverlay = nullptr;
    int FOpacity = kOpacityDefault;
    int FLines = kLinesDefault;
    QString FCaption;
    bool FThumbnailVisible = false;
};
