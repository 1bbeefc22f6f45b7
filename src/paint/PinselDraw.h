#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Event.h"
#include "paint/PinselSampler.h"
#include "paint/QueueRecord.h"
#include "paint/ThreadManagerDraw.h"

#include <QString>

#include <deque>
#include <functional>

class THistory;
class TPinselMask;
class TToolData;

// Sender and the processed job.
using TNotifyEventDrawing = TEvent<TObject*, const TQueueRecord&>;

// The painting engine. Mouse handlers never paint: they queue jobs (brush stamps, lines,
// history steps, preview and depth refreshes) with the Add... producers, and DrawOueue works
// the queue off in order.
//
// Scheduling: the desktop program calls DrawOueue from a 10 ms QTimer on the user-interface
// thread (the platform form of the engine's scheduling thread), so all painting happens on that
// thread between user events, in queue order; OnQueued starts that timer when a job arrives in
// an empty queue, and the timer stops once the queue is empty. Tests call DrawOueue directly.
//
// OnDrawing receives every stamp, line and preview job after it was processed, and every other
// job except the two history kinds instead of processing. A job whose value computation throws
// is dropped: OnJobError gets the job and the message, and the engine goes on with the next job.
// (A line fills on all workers and may have changed part of its area before the error: it still
// goes to OnDrawing first, so the history covers what changed.)
//
// Threading: user-interface thread only. Lines block it while the band pool fills them.
class TPinselDraw : public TObject {
public:
    TPinselDraw(TToolData* aToolData, Bitmap32* aBmpSource, Bitmap32* aBmpStatus,
                const Bitmap32* aBmpDrawMask, TPinselMask* aPinselMask,
                TPinselMask* aPinselMaskEdgeFiller, TBandPool& pool = TBandPool::Shared());
    ~TPinselDraw() override;
    TPinselDraw(const TPinselDraw&) = delete;
    TPinselDraw& operator=(const TPinselDraw&) = delete;

    // The history that qrt_HistoryNewEntry records into (none: the job does nothing).
    void SetHistory(THistory* history) { FHistory = history; }
    void SetToolData(TToolData* tool) { FToolData = tool; }
    void SetBmpSource(Bitmap32* bmp) { FBmpSource = bmp; }
    void SetBmpStatus(Bitmap32* bmp) { FBmpStatus = bmp; }
    void SetBmpDrawMask(const Bitmap32* bmp) { FBmpDrawMsk = bmp; }

    // Producers.
    // A brush stamp over DrawBereich; stamps are added along a jump longer than a quarter of
    // the stamp's width, so gaps stay at most that long. Then a topographic refresh of all.
    void AddDraw(const TRect& DrawBereich, bool MaskAktiv, bool EdgeSoothing);
    void AddDrawEdgeFillers(const TRect& DrawBereich, bool MaskAktiv, bool EdgeSoothing,
                            TColor32 FillColorInnen, TColor32 FillColorAussn,
                            TMouseUsage EdgeFillModus);
    void AddLineDraw(TFloatPoint Pos1, TFloatPoint Pos2, bool MaskAktiv);
    void AddUpdateDraw(const TRect& DrawBereich);
    // Saves the depth map before a change (qrt_HistorySaveBmpBefor).
    void AddHistory(TDatenHistEntryBmp* Data);
    // A bare job of that kind (qrt_HistoryNewEntry).
    void AddHistory(TQueueRecordType Value);
    void AddPreview(TPreviewMaker* Value, bool MitTiefenUpdate, bool ChangeReset);
    void AddTiefenUpdate(TMouseUsage muse, bool ChangeReset);
    void AddTopoMap(const TRect& DrawBereich);
    // New lines for the topographic map and its legend; mapReady: the map holds them already.
    void AddTopoMapLines(int Divisor, bool mapReady = false);
    void AddMPMove(TMessPunkt mpkt, TFloatPoint MausPos, int Tiefe);
    void AddNetz(TNetzData* aNetzData, bool MaskeAktiv);

    // Start of a stroke: jobs still queued from before are worked off first (they belong to the
    // previous stroke and keep its marks), then the status bitmap is cleared and the next stamp
    // starts a new stroke.
    void BeginDraw();

    // Works the queue off, oldest job first, until it is empty (jobs queued meanwhile included).
    // A call from inside a job's notification returns at once.
    void DrawOueue();

    const std::deque<TQueueRecord>& Queue() const { return FQueue; }
    bool QueueEmpty() const { return FQueue.empty(); }

    TNotifyEventDrawing OnDrawing;
    std::function<void(const TQueueRecord& job, const QString& message)> OnJobError;
    // A job was queued into an empty queue (the scheduler wakes up only while jobs wait).
    std::function<void()> OnQueued;

private:
    void Enqueue(const TQueueRecord& r) {
        const bool wasEmpty = FQueue.empty();
        FQueue.push_back(r);
        if (wasEmpty && OnQueued)
            OnQueued();
    }
    void Process(TQueueRecord& r);
    void DrawStamp(const TQueueRecord& r);
    void DrawLine(TQueueRecord& r);
    static int MasterAlpha(const TPinselMask* mask);

    TToolData* FToolData;
    Bitmap32* FBmpSource;
    Bitmap32* FBmpStatus;
    const Bitmap32* FBmpDrawMsk;
    TPinselMask* FPinselMask;
    TPinselMask* FPinselMaskEdgefiller;
    THistory* FHistory = nullptr;
    TThreadManagerDraw FThreadManagerDraw;
    TPinselSampler FPinselSampler;
    Bitmap32 FBmpCombi;
    std::deque<TQueueRecord> FQueue;
    bool FNewLine = true;
    TQueueRecord FLastRect;
    bool FInDrawQueue = false;
};
