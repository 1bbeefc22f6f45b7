/*
 * Forwards mouse events from the image view and the depth scale to the controller's tool
 * dispatcher. Image events are converted to TImageMouse and go with the view's viewport.
 * Depth-scale events pass only the button and, on press, the vertical position.
 */
#include "app/ViewInput.h"

#include "app/ImageView.h"
#include "editor/DataModuleMain.h"
#include "editor/ToolDispatch.h"

namespace {

TImageMouse ImageMouseOf(const TViewMouse& e) {
    return TImageMouse{e.Pos, e.Button, e.Buttons, e.Modifiers};
}

} // namespace

void TViewInput::ViewMouseDown(const TViewMouse& event) {
    // Position, button, held buttons and modifiers are carried over unchanged into TImageMouse.
    FDm.ToolDispatch().ImageMouseDown(ImageMouseOf(event), FView.Viewport());
}

void TViewInput::ViewMouseMove(const TViewMouse& event) {
    FDm.ToolDispatch().ImageMouseMove(ImageMouseOf(event), FView.Viewport());
}

void TViewInput::ViewMouseUp(const TViewMouse& event) {
    FDm.ToolDispatch().ImageMouseUp(ImageMouseOf(event), FView.Viewport());
}

// The wheel event's data is dropped; the dispatcher is only told that the wheel turned.
void TViewInput::ViewMouseWheel(const TViewMouse&) {
    FDm.ToolDispatch().ImageMouseWheel();
}

void TViewInput::ViewMouseEnter() {
    // Entering the view gives it keyboard focus, so keys reach it without a click first.
    FView.setFocus(Qt::MouseFocusReason);
}

void TViewInput::ViewMouseLeave() {
    FDm.ToolDispatch().ImageMouseLeave();
}

void TDepthScaleInput::ViewMouseDown(const TViewMouse& event) {
    // Only the pointer's y coordinate is passed; its x is not used.
    FDm.ToolDispatch().ImageTiefeMouseDown(event.Button, event.Pos.y());
}

void TDepthScaleInput::ViewMouseUp(const TViewMouse& event) {
    FDm.ToolDispatch().ImageTiefeMouseUp(event.Button);
}

void TDepthScaleInput::ViewMouseEnter() {
    FDm.ToolDispatch().ImageTiefeMouseEnter();
}

void TDepthScaleInput::ViewMouseLeave() {
    FDm.ToolDispatch().ImageTiefeMouseLeave();
}
