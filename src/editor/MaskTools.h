#pragma once

#include "editor/ImageMouse.h"

class TDataModuleMain;
class TLayerLine;
class TToolStateMachine;

// The seven mask tools under the mouse. The rectangle, polygon, mask-brush, mask-line and
// magnet tools build their shape in the line layer; the magic wand and the same-colour tool
// find theirs in the mono image (or in the Sobel edges when the wand's mode says so). Each
// finished shape is applied to the current mask in the effective edit mode (add and subtract
// swap while Alt is held) as one undo step.
//
// Polygon: each left click adds a corner (the last corner follows the pointer); moving back
// within a few view pixels of the first corner offers to close it, and a left click there (or a
// right click anywhere) applies it. Mask line: each left click after the first applies the band
// from the previous click; a right click ends the chain. Magnet: the outline follows the pointer
// and snaps to edges within the search radius; the release after a snap, or a right click,
// applies it. Same colour: the right button (or Shift / Ctrl with the left) draws the search
// area point by point.
//
// User-interface thread only.
class TMaskTools {
public:
    // Distance in view pixels from the first corner within which a polygon closes.
    static constexpr double CloseDistance = 6;

    TMaskTools(TDataModuleMain& dm, TToolStateMachine& states, TLayerLine& line);
    TMaskTools(const TMaskTools&) = delete;
    TMaskTools& operator=(const TMaskTools&) = delete;

    // The dispatch hands over presses, moves and releases of the mask tools and usages (the
    // size drags and the temporary hand stay with it). down: the press position of the tool.
    void Press(const TToolMouse& m);
    void Move(const TToolMouse& m, double viewScale);
    void Release(const TToolMouse& m);

    // The brush cursor is shown over the image in the mask usages except while the mask brush
    // draws.
    bool PenHidden() const { return FPenHidden; }

private:
    void PressPolygon(const TToolMouse& m);
    void PressLinie(const TToolMouse& m);
    void PressMagnet(const TToolMouse& m);
    void PressFill(const TToolMouse& m);
    void MagnetTo(TFloatPoint p, bool first);
    // The shape of the line layer (source 0) or of the wand (source 1) into the current mask.
    void Apply(int source);
    void HideShape();

    TDataModuleMain& FDm;
    TToolStateMachine& FStates;
    TLayerLine& FLine;
    bool FPenHidden = false;
};
