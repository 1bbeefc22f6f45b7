#pragma once

#include "model/ToolData.h"

#include <memory>

// A set-mode tool writing constant `wert` (with offset), or a raise / lower tool adding `wert`
// (minuend wert, subtrahend 0). Shared by the painting tests and benchmarks.
inline std::unique_ptr<TToolData> MakeKonstTool(int wert, TToolFillModus mode = tfm_Fill,
                                                int offset = 0) {
    auto t = std::make_unique<TToolData>("Tools_Tool");
    t->SetFillMode(mode);
    t->SetValueSrc(dfms_Einz, tfvs_Konst);
    t->SetFillWert(dfms_Einz, wert);
    t->SetValueSrc(dfms_Minu, tfvs_Konst);
    t->SetFillWert(dfms_Minu, wert);
    t->SetValueSrc(dfms_Subt, tfvs_Konst);
    t->SetFillWert(dfms_Subt, 0);
    t->SetOffset(offset);
    return t;
}
