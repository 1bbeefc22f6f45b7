#pragma once

#include "app/ViewMouseSink.h"

class TDataModuleMain;
class TImageView;

// The image view's mouse events as the tool dispatch takes them (view pixels, buttons,
// modifiers and the view's transform). The pointer entering the view gives it the keyboard
// focus, so the digit keys and Alt reach the program while the person works on the picture.
class TViewInput : public IViewMouseSink {
public:
    TViewInput(TDataModuleMain& dm, TImageView& view) : FDm(dm), FView(view) {}

    void ViewMouseDown(const TViewMouse& event) override;
    void ViewMouseMove(const TViewMouse& event) override;
    void ViewMouseUp(const TViewMouse& event) override;
    void ViewMouseWheel(const TViewMouse& event) override;
    void ViewMouseEnter() override;
    void ViewMouseLeave() override;

private:
    TDataModuleMain& FDm;
    TImageView& FView;
};

// The depth scale's mouse events: a press picks the depth at its height for the pipette.
class TDepthScaleInput : public IViewMouseSink {
public:
    explicit TDepthScaleInput(TDataModuleMain& dm) : FDm(dm) {}

    void ViewMouseDown(const TViewMouse& event) override;
    void ViewMouseMove(const TViewMouse&) override {}
    void ViewMouseUp(const TViewMouse& event) override;
    void ViewMouseWheel(const TViewMouse&) override {}
    void ViewMouseEnter() override;
    void ViewMouseLeave() override;

private:
    TDataModuleMain& FDm;
};
