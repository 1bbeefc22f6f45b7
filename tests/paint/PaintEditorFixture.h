#pragma once

#include "base/Geometry.h"
#include "history/DatenHistEntryBmp.h"
#include "history/History.h"
#include "history/HistoryRecorder.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskOperations.h"
#include "masks/MaskenList.h"
#include "masks/PinselMask.h"
#include "masks/Wizard.h"
#include "paint/DepthPaintContext.h"
#include "paint/PaintJobConsumer.h"
#include "paint/PaintTestSupport.h"
#include "paint/PinselDraw.h"
#include "support/ScriptedDialogs.h"
#include "views/PreviewMaker.h"

#include <gtest/gtest.h>

// The mask operations' editor side: mask changes are recorded in the real history.
class TPaintMaskHost : public IMaskEditorHost {
public:
    explicit TPaintMaskHost(THistory& history) : FHistory(history) {}
    TArrayOfFloatPoint MaskPoly() const override { return {}; }
    void ClearMaskPoly() override {}
    void SetMaskUmriss(const TArrayOfArrayOfFloatPoint&) override {}
    bool MaskOverlayChecked() const override { return true; }
    bool MaskFrameChecked() const override { return true; }
    void CheckMaskOverlayAndFrame() override {}
    bool AutoToolSelectChecked() const override { return false; }
    bool KeyAltPressed() const override { return false; }
    void RecordMaskChange() override {
        FHistory.Execute(hstact_NewEntry);
        FHistory.Execute(hstact_WriteHist);
    }
    void RefreshMaskStatus() override {}
    void RefreshMaskSelector() override {}
    void RefreshActions() override {}
    void EndPanelEdits() override {}
    void SetProgress(int) override {}

private:
    THistory& FHistory;
};

// A controller-like wiring of everything a depth operation touches: depth map (and a mono image
// for the preview), status bitmap, mask list and raster, history with the depth-map participant,
// preview, brush stamp masks, the engine and its job consumer.
class TPaintEditorTest : public TPaintTest {
protected:
    explicit TPaintEditorTest(Bitmap32 depth = Depth(120, 90, 100), Bitmap32 mono = {}) {
        Tiefe = std::move(depth);
        Mono =
            mono.Empty() ? Bitmap32(Tiefe.Width(), Tiefe.Height(), 0xFF808080u) : std::move(mono);
        Status.SetSize(Tiefe.Width(), Tiefe.Height(), 0);
        Preview.SetBitmaps(&Mono, &Tiefe, &Anaglyph);
        MaskOps.SetBitMap(Tiefe);
        Brush.SetPinselForm(tpf_Eckig);
        Brush.SetPinselSize(20);
        EdgeBrush.SetPinselSize(20);

        Context.TiefenMap = &Tiefe;
        Context.Status = &Status;
        Context.OverlayMask = &Overlay;
        Context.MaskenList = &Masken;
        Context.MaskOperations = &MaskOps;
        Context.Tool = Tool.get();
        Context.History = &History;
        Context.HistBmp = &HistBmp;
        Context.Preview = &Preview;
        Context.Engine = &Engine;
        Context.Pool = &Pool;
        Context.MaskeAktiv = [this] { return !Overlay.IsEmpty(); };
        Context.OnTMapChanged = [this] { ++TMapChanges; };

        Engine.SetHistory(&History);
        Engine.OnDrawing = TNotifyEventDrawing(&Consumer, &TPaintJobConsumer::HandleDrawing);
        Engine.OnJobError = [](const TQueueRecord&, const QString& m) {
            ADD_FAILURE() << "job failed: " << m.toStdString();
        };
        Recorder.Setup({});
    }

    // A mask covering `covered` (polygon set), made current with its raster.
    TMaskenData* AddMask(const QString& name, const TArrayOfArrayOfFloatPoint& covered) {
        TMaskenData* m = Masken.NewItem(name);
        m->SetPolys(covered);
        MaskOps.SelectMask(Masken.IndexOf(m));
        return m;
    }
    // A mask covering everything but the ring between two squares of half sides inner and
    // outer around (cx, cy).
    TMaskenData* RingMask(const QString& name, float cx, float cy, float inner, float outer) {
        TArrayOfArrayOfFloatPoint covered = {
            RectPolygon(-1, -1, float(Tiefe.Width() + 1), float(Tiefe.Height() + 1))};
        covered =
            ClipPolygons(covered, {RectPolygon(cx - outer, cy - outer, cx + outer, cy + outer)},
                         TClipType::ctDifference);
        if (inner > 0)
            covered =
                ClipPolygons(covered, {RectPolygon(cx - inner, cy - inner, cx + inner, cy + inner)},
                             TClipType::ctUnion);
        return AddMask(name, covered);
    }
    // No mask: the working set is empty and nothing is covered.
    void NoMask() {
        Overlay.Clear();
        Overlay.SetPolys({});
    }

    // The last change is one undo step: undo gives `before` back exactly, redo `after`.
    void ExpectOneUndoStep(const Bitmap32& before, const char* what) {
        const Bitmap32 after = Tiefe;
        ASSERT_FALSE(after.SamePixels(before)) << what << ": nothing changed";
        ASSERT_TRUE(Recorder.Undo()) << what;
        EXPECT_TRUE(Tiefe.SamePixels(before)) << what << ": undo";
        ASSERT_TRUE(Recorder.Redo()) << what;
        EXPECT_TRUE(Tiefe.SamePixels(after)) << what << ": redo";
        ASSERT_TRUE(Recorder.Undo()) << what;
        EXPECT_TRUE(Tiefe.SamePixels(before)) << what << ": undo again";
        ASSERT_TRUE(Recorder.Redo()) << what;
    }

    Bitmap32 Tiefe;
    Bitmap32 Mono;
    Bitmap32 Anaglyph;
    Bitmap32 Status;
    TBandPool Pool{3};
    TBitmapLayerMaske Overlay{&Pool};
    TMaskenList Masken;
    TWizard Wizard;
    TScriptedDialogs Dialogs;
    THistory History;
    TPaintMaskHost Host{History};
    TMaskOperations MaskOps{Masken, Overlay, Wizard, Dialogs, Host};
    TDatenHistEntryBmp HistBmp{&Tiefe, {}, Pool};
    THistoryRecorder Recorder{History, HistBmp};
    TPreviewMaker Preview{{}, Pool};
    TPinselMask Brush;
    TPinselMask EdgeBrush;
    std::unique_ptr<TToolData> Tool = KonstTool(200);
    TPinselDraw Engine{Tool.get(), &Tiefe, &Status, &Overlay.Bitmap(), &Brush, &EdgeBrush, Pool};
    TDepthPaintContext Context;
    TPaintJobConsumer Consumer{Context};
    int TMapChanges = 0;
};
