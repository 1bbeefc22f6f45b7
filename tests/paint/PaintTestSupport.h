#pragma once

#include "base/Bitmap32.h"
#include "model/ModelTestContext.h"
#include "model/ToolData.h"
#include "support/KonstTool.h"

#include <memory>

// Plane list and measurement points in the model context (from the model tests) plus the
// bitmaps and tools painting tests need.
class TPaintTest : public TModelTest {
protected:
    // Status colours as the overlay shows them.
    static constexpr TColor32 kOverflow = 0xFFFF0000u;
    static constexpr TColor32 kUnderflow = 0xFFFFFF00u;
    static constexpr TColor32 kInRange = 0x00FF0000u;

    static std::unique_ptr<TToolData> KonstTool(int wert, TToolFillModus mode = tfm_Fill,
                                                int offset = 0) {
        return MakeKonstTool(wert, mode, offset);
    }
    // A set-mode tool writing the plane.
    std::unique_ptr<TToolData> PlaneTool(const float (&pts)[3][3]) {
        TEbeneData& e = NewPlane(pts);
        auto t = std::make_unique<TToolData>("Tools_Tool");
        t->SetFillMode(tfm_Fill);
        t->SetValueSrc(dfms_Einz, tfvs_Ebene);
        t->SetEbeneID(dfms_Einz, e.EbeneID());
        return t;
    }

    static Bitmap32 Depth(int w, int h, int v) { return Bitmap32(w, h, DepthGrey(v)); }
    // Mask raster: background green with alpha 0, `covered` with cover 255.
    static Bitmap32 MaskRaster(int w, int h, const TRect& covered = {}) {
        Bitmap32 m(w, h, 0x0000FF00u);
        m.FillRect(covered, 0xFF00FF00u);
        return m;
    }
};
