#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "history/DatenObjectHistEntryBmp.h"
#include "history/HistParticipant.h"

#include <functional>

// The depth-map participant of the history. Every recorded change keeps the depth map inside
// the changed rectangle (rounded to whole pixels) as it was before the change; undo puts back
// those "before" pixels of the entry being left, after keeping the pixels it overwrites as the
// entry's "after" state, which a redo to the entry puts back.
//
// Whoever changes the depth map keeps this protocol:
//   1. SaveBmpBefor() before the first pixel changes;
//   2. Data.AddModifiedArea(r) for every changed area;
//   3. record the change in the history (new entry, then write).
class TDatenHistEntryBmp : public THistParticipant {
public:
    // Told which rectangle of the depth map a restore redrew (the preview builder listens).
    using TAreaEvent = std::function<void(const TRect&)>;

    explicit TDatenHistEntryBmp(Bitmap32* aBitMapSrc, TAreaEvent aPreviewMaker = {},
                                TBandPool& aPool = TBandPool::Shared());

    // Takes a full copy of the live depth map as the "before" state of the next change and
    // starts a new working record.
    void SaveBmpBefor();

    // The working record: the area changed since SaveBmpBefor.
    TDatenObjectHistEntryBmp Data;

    const Bitmap32& BitMapBefor() const { return FBitMapBefor; }
    Bitmap32* BitMapSrc() const { return FBitMapSrc; }
    void SetBitMapSrc(Bitmap32* aBitMapSrc) { FBitMapSrc = aBitMapSrc; }
    void SetPreviewMaker(TAreaEvent aPreviewMaker) { FPreviewMaker = std::move(aPreviewMaker); }

    // Fired when a restore drew into the depth map (the controller marks it unsaved).
    TNotifyEvent OnSourceBmpDraw;

    // Union of the rectangles restores drew since the last call; cleared by the call.
    TRect TakeDrawnArea();

    static QString Name() { return QStringLiteral("TDatenHistEntryBmp"); }
    QString GetName() const override { return Name(); }
    void ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) override;
    void WriteHist(THistEntryDatas& Datas, THistoryAction aFlag) override;

private:
    Bitmap32* FBitMapSrc;
    Bitmap32 FBitMapBefor;
    TAreaEvent FPreviewMaker;
    TBandPool& FPool;
    TRect FDrawnArea;
};
