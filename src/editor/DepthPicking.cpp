/*
 * Picks a depth value from the depth map or from the grey depth strip and stores it in the current
 * pipette target. CanPick refuses when no pair is open or the active tool preset is edit-locked.
 * Pick routes the value, as TToolStateMachine maps the target, to a point constant of the edited
 * plane or of the tool's swivel plane, or to a fill value of the tool. The strip is a fixed column
 * of grey levels, which StripTiefeAt interpolates between rows.
 */
#include "editor/DepthPicking.h"

#include "base/Rounding.h"
#include "editor/DataModuleMain.h"
#include "editor/ToolStateMachine.h"
#include "model/TiefeAtPoint.h"

#include <cmath>

bool TDepthPicking::CanPick() const {
    const TToolData* tool = FDm.AktToolData();
    return !FDm.IsGlobalLock() && !(tool && tool->EditLocked());
}

int TDepthPicking::TiefeAt(TFloatPoint p) const {
    return TiefeAtPoint(&FDm.Tiefenmap(), p);
}

bool TDepthPicking::Pick(int d) {
    if (!CanPick())
        return false;
    const TMouseUsageTiefe target = FDm.MouseUsageTiefe();
    if (target == museti_None)
        return false;
    const auto punkt = TEbenenPunkt(TToolStateMachine::PunktOf(target));
    TEbeneData* plane = nullptr;
    if (TToolStateMachine::IsPlaneTarget(target))
        plane = TToolStateMachine::EditedEbene();
    else if (TToolStateMachine::IsSwivelTarget(target) && FDm.AktToolData())
        plane = FDm.AktToolData()->SwivelEbeneData();
    else if (TToolData* tool = FDm.AktToolData()) {
        tool->SetFillWert(TToolStateMachine::SlotOf(target), d);
        return true;
    }
    if (!plane)
        return false;
    plane->SetPunktKonstVal(punkt, d);
    return true;
}

int TDepthPicking::StripGrey(int row) {
    // Row 0 gives 0, row 1 gives 1 and row 3 gives 2; the outer clamp caps the result at 255.
    return Clamp((Clamp(row, 0, StripRows - 1) + 1) / 2, 0, 255);
}

const TDepthPicking::TStripColumn& TDepthPicking::StripColumn() {
    // Built once, on the first call.
    static const TStripColumn column = [] {
        TStripColumn c{};
        for (int row = 0; row < StripRows; ++row)
            c[std::size_t(row)] = std::uint8_t(StripGrey(row));
        return c;
    }();
    return column;
}

int TDepthPicking::StripTiefeAt(std::span<const std::uint8_t> column, double y) {
    if (column.empty() || !std::isfinite(y))
        return 0;
    const std::int64_t last = std::int64_t(column.size()) - 1;
    // Fixed point in 1/256 steps; the clamp keeps the product inside 64 bits.
    const std::int64_t y256 = Round64(Clamp(y, -1.0e9, 1.0e9) * 256.0);
    // Rounds down for negative values as well: y = -0.5 gives y256 = -128, row -1 and fraction
    // 128.
    const std::int64_t row = y256 >= 0 ? y256 / 256 : -((-y256 + 255) / 256);
    const std::int64_t fraction = y256 - row * 256;
    const int upper = column[std::size_t(Clamp<std::int64_t>(row, 0, last))];
    const int lower = column[std::size_t(Clamp<std::int64_t>(row + 1, 0, last))];
    // Linear blend of neighbouring rows: y = 2.25 gives fraction 64, so 0.75 of row 2 plus 0.25 of
    // row 3. Rows beyond either end use the end value.
    return Round(double(upper * (256 - fraction) + lower * fraction) / 256.0);
}
