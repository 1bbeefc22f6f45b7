#pragma once

#include "base/BandPool.h"

#include <functional>

class Bitmap32;
class TBitmapLayerMaske;
class TDatenHistEntryBmp;
class THistory;
class TMaskenList;
class TMaskOperations;
class TPinselDraw;
class TPreviewMaker;
class TToolData;

// What the depth-changing editor operations (fills, edge-filler strokes, contour-line fills)
// act on. The controller owns every object for the whole run and fills this once; the
// operations only borrow them. Pointers the caller does not need may stay null where an
// operation says so.
//
// User-interface thread only.
struct TDepthPaintContext {
    Bitmap32* TiefenMap = nullptr;
    Bitmap32* Status = nullptr;               // overflow marks
    TBitmapLayerMaske* OverlayMask = nullptr; // the current mask's raster and working set
    TMaskenList* MaskenList = nullptr;
    TMaskOperations* MaskOperations = nullptr; // selects a mask (contour-line fills)
    TToolData* Tool = nullptr;                 // the active tool, also the engine's
    THistory* History = nullptr;
    TDatenHistEntryBmp* HistBmp = nullptr; // the depth-map history participant
    TPreviewMaker* Preview = nullptr;
    TPinselDraw* Engine = nullptr;
    TBandPool* Pool = nullptr; // null: the shared pool

    // The mask limits the tools (working set not empty and shown as overlay or outline).
    std::function<bool()> MaskeAktiv;
    // Marks the depth map changed (unsaved).
    std::function<void()> OnTMapChanged;
    // Repaints the image view.
    std::function<void()> OnRepaint;

    TBandPool& BandPool() const { return Pool ? *Pool : TBandPool::Shared(); }
    bool IsMaskeAktiv() const { return MaskeAktiv && MaskeAktiv(); }
    void TMapChanged() const {
        if (OnTMapChanged)
            OnTMapChanged();
    }
};
