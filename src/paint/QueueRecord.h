#pragma once

#include "base/Colour.h"
#include "base/FloatPoint.h"
#include "base/Rect.h"
#include "model/LinePunktType.h"
#include "model/MesspunktTypes.h"
#include "paint/MouseUsage.h"

#include <cstdint>

class TDatenHistEntryBmp;
class TNetzData;
class TPreviewMaker;

// The jobs of the painting queue.
enum TQueueRecordType : int {
    qrt_DrawEdgeFillers,
    qrt_Draw,
    qrt_LineDraw,
    qrt_UpdateDraw,
    qrt_HistorySaveBmpBefor,
    qrt_HistoryNewEntry,
    qrt_Preview,
    qrt_Topomap,
    qrt_TopomapLines,
    qrt_MaskPinsel,
    qrt_MaskLinePos,
    qrt_UpdateTiefen,
    qrt_MPMove,
    qrt_Netz,
    qrt_End
};

// One job, copied into and out of the queue. QueType says which group of fields is meaningful;
// the others keep their defaults. Pointers name objects the controller owns for the whole run.
struct TQueueRecord {
    TQueueRecordType QueType = qrt_End;

    // area drawing: qrt_DrawEdgeFillers, qrt_Draw, qrt_UpdateDraw, qrt_Topomap; a line job
    // carries the area it painted here once processed
    TRect Rect{};
    bool DrawMask = false; // the active mask limits painting
    bool EdgeSoothing = false;
    TColor32 FillColorInnen = 0;
    TColor32 FillColorAussn = 0;
    // the edge-filler drawing usage (a TMouseUsage ordinal); muse_None marks a brush stamp
    std::uint8_t EdgeFillModus = muse_None;

    // qrt_HistorySaveBmpBefor
    TDatenHistEntryBmp* Data = nullptr;
    // qrt_Preview
    TPreviewMaker* Preview = nullptr;
    // qrt_TopomapLines
    int Divisor = 0;
    bool TopomapReady = false; // the map holds these lines already: only the legend is drawn
    // qrt_LineDraw
    TFloatPoint Pos1{};
    TFloatPoint Pos2{};
    bool LineMaske = false;
    // qrt_MaskPinsel, qrt_MaskLinePos
    TLinePunktType Lptyp = lpt_First;
    TFloatPoint MskPenPos{};
    bool Bool = false;
    // qrt_UpdateTiefen
    TMouseUsage MouseUsage = muse_None;
    bool ChangeReset = false;
    // qrt_MPMove
    TFloatPoint MPMovPos{};
    TMessPunkt MessPkt = tmp_MP1;
    int Tiefe = 0;
    // qrt_Netz
    TNetzData* NetzData = nullptr;
    bool MaskeAktiv = false;
};
