#pragma once

#include "masks/MaskOperations.h"

class TDataModuleMain;
class TLayerLine;

// The controller's side of the mask operations: check states of the mask options, undo
// recording with the mask change mark, and the refreshes. The shape the mask tools built and
// the outline shown over the image are the line layer's.
class TControllerMaskHost : public IMaskEditorHost {
public:
    explicit TControllerMaskHost(TDataModuleMain& dm) : FDm(dm) {}

    TArrayOfFloatPoint MaskPoly() const override;
    void SetMaskPoly(const TArrayOfFloatPoint& poly);
    // Empties the line layer's shape and outline (the mask operations set the outline again).
    void ClearMaskPoly() override;
    void SetMaskUmriss(const TArrayOfArrayOfFloatPoint& polys) override;
    const TArrayOfArrayOfFloatPoint& MaskUmriss() const;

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
    TLayerLine& Line() const;

    TDataModuleMain& FDm;
};
