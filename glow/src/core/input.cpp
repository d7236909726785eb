#include "glow/input.h"

namespace glow {

void GlowInput::Enter(InputActions& a) {
    if (over_) return;
    over_ = true;
    a.trackLeave = true;
    fader_.PointerEnter();  // no fade while held
    a.repaint = true;
}

InputActions GlowInput::MouseMove(int x, int y, int w, int h) {
    InputActions a;
    const bool inside = ui::PressTracker::Inside(x, y, w, h);
    if (inside) Enter(a);
    if (clicks_.Move(x, y, w, h)) {
        fader_.HeldMove(clicks_.Down());
        a.repaint = true;
    }
    return a;
}

InputActions GlowInput::MouseLeave() {
    InputActions a;
    if (!over_) return a;
    // Leave tracking has ended; while held the release decides the look, and
    // a later move over the window tracks the leave again.
    over_ = false;
    if (!clicks_.Held()) {
        fader_.PointerLeave();
        a.repaint = true;
    }
    return a;
}

InputActions GlowInput::ButtonDown(MouseButton b, int x, int y, int w, int h) {
    InputActions a;
    if (b != MouseButton::Left) return a;
    if (ui::PressTracker::Inside(x, y, w, h)) Enter(a);
    a.capture = clicks_.Press(b).capture;
    fader_.Press();
    a.repaint = true;
    return a;
}

InputActions GlowInput::ButtonUp(MouseButton b, int x, int y, int w, int h) {
    InputActions a;
    const ui::PressStep step = clicks_.Release(b, x, y, w, h);
    if (!step.releaseCapture) return a;
    a.releaseCapture = true;
    a.click = step.click;
    a.repaint = true;
    const bool inside = ui::PressTracker::Inside(x, y, w, h);
    fader_.Release(inside);
    if (inside) {
        // A leave reported while captured ended the tracking: track it again.
        if (!over_) over_ = a.trackLeave = true;
    } else {
        over_ = false;
    }
    return a;
}

InputActions GlowInput::CaptureLost() {
    InputActions a;
    if (!clicks_.Held()) return a;
    clicks_.Cancel();
    fader_.Cancel();
    over_ = false;
    a.repaint = true;
    return a;
}

}  // namespace glow
