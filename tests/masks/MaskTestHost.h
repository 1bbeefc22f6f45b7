#pragma once

#include "masks/MaskOperations.h"
#include "support/ScriptedDialogs.h"

// The editor side of the mask operations for tests: the line layer's shape and outline as
// plain fields, the option states as flags, and a count of the recorded undo steps.
class TMaskTestHost : public IMaskEditorHost {
public:
    TArrayOfFloatPoint Shape;
    TArrayOfArrayOfFloatPoint Umriss;
    bool Overlay = true;
    bool Frame = true;
    bool AutoToolSelect = true;
    bool AltPressed = false;
    int Records = 0;
    int Checks = 0;
    QList<int> Progress;

    TArrayOfFloatPoint MaskPoly() const override { return Shape; }
    void ClearMaskPoly() override { Shape.clear(); }
    void SetMaskUmriss(const TArrayOfArrayOfFloatPoint& polys) override { Umriss = polys; }
    bool MaskOverlayChecked() const override { return Overlay; }
    bool MaskFrameChecked() const override { return Frame; }
    void CheckMaskOverlayAndFrame() override {
        Overlay = Frame = true;
        ++Checks;
    }
    bool AutoToolSelectChecked() const override { return AutoToolSelect; }
    bool KeyAltPressed() const override { return AltPressed; }
    void RecordMaskChange() override { ++Records; }
    void RefreshMaskStatus() override {}
    void RefreshMaskSelector() override {}
    void RefreshActions() override {}
    void EndPanelEdits() override {}
    void SetProgress(int percent) override { Progress << percent; }
};

// Scripted dialogs that also keep the proposals of the input boxes.
class TProposalDialogs : public TScriptedDialogs {
public:
    QStringList Proposals;
    bool DoInputQuery(const QString& caption, const QString& prompt, QString& value) override {
        Proposals << value;
        return TScriptedDialogs::DoInputQuery(caption, prompt, value);
    }
};
