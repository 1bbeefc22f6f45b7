#pragma once

#include "base/FloatPoint.h"
#include "history/DatenObjectHistEntryMaske.h"
#include "history/HistParticipant.h"

#include <functional>

class TBitmapLayerMaske;
class TMaskenList;

// The mask participant of the history. Every entry keeps the then current mask whole and the
// object IDs of all masks. A restore acts on the entry arrived at (after undo as after redo):
// it brings the list back to the stored masks when one was added or deleted since, makes the
// stored mask current again with its stored content, and shows its polygons as the working set
// of the mask raster and as the outline on screen. Other masks are not restored, except from
// an entry written while every mask was recorded (RecordAllMasks): such an entry gives every
// mask its polygons back.
class TDatenHistEntryMaske : public THistParticipant {
public:
    // Told the restored polygons (the line layer shows them as the mask outline).
    using TOutlineEvent = std::function<void(const TArrayOfArrayOfFloatPoint&)>;

    TDatenHistEntryMaske(TMaskenList& aMasks, TBitmapLayerMaske* aOverlayMask,
                         TOutlineEvent aLayerLine = {});

    void SetLayerLine(TOutlineEvent aLayerLine) { FLayerLine = std::move(aLayerLine); }

    // While on, every entry written keeps the polygons of every mask as well. The caller turns
    // it on around the entries of a change of all masks: the one before and the one after.
    void RecordAllMasks(bool on) { FRecordAll = on; }

    // The working record.
    TDatenObjectHistEntryMaske Data;

    static QString Name() { return QStringLiteral("TDatenHistEntryMaske"); }
    QString GetName() const override { return Name(); }
    void ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) override;
    void WriteHist(THistEntryDatas& Datas, THistoryAction aFlag) override;

private:
    TMaskenList& FMasks;
    TOutlineEvent FLayerLine;
    TBitmapLayerMaske* FOverlayMask;
    bool FRecordAll = false;
};
