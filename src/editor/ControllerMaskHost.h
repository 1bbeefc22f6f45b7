#pragma once

#include "masks/MaskOperations.h"

class TDataModuleMain;

// The controller's side of the mask operations: check states of the mask options, undo
// recording with the mask change mark, and the refreshes. The shape the mask tools built and
// the outline shown over the image are kept here until the line layer takes them over.
class TControllerMaskHost : public IMaskEditorHost {
public:
    explicit TControllerMaskHost(TDataModuleMain& dm) : FDm(dm) {}

    TArrayOfFloatPoint MaskPoly() const override { return FMaskPoly; }
    void SetMaskPoly(const TArrayOfFloatPoint& poly) { FMaskPoly = poly; }
    void ClearMaskPoly() override { FMaskPoly.clear(); }
    void SetMaskUmriss(const TArrayOfArrayOfFloatPoint& polys) override { FMaskUmriss = polys; }
    const TArrayOfArrayOfFloatPoint& MaskUmriss() const { return FMaskUmriss; }

    bool MaskOverlayChecked() const override;
    bool MaskFrameChecked() const override;
    void CheckMaskOverlayAndFrame() override;
    bool AutoToolSelectChecked() const override;
    bool KeyAltPressed() const override;
    void RecordMaskChange() override;
    void RefreshMaskStatus() override;
    void RefreshMaskSelector() override;
    void RefreshActions() override;
    void EndPanelEdits() override;
    void SetProgress(int percent) override;

private:
    TDataModuleMain& FDm;
    TArrayOfFloatPoint FMaskPoly;
    TArrayOfArrayOfFloatPoint FMaskUmriss;
};
