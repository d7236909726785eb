/*
 * Follows one left-button press: held_ lasts from Press to Release, while down_ tells whether the
 * pointer is currently inside.
 */
#include "glow/click_tracker.h"

namespace glow {

ClickStep ClickTracker::Press(MouseButton b) {
    if (b != MouseButton::Left) return {};
    held_ = down_ = true;
    return {.capture = true};
}

bool ClickTracker::Move(int x, int y, int w, int h) {
    if (!held_) return false;
    const bool inside = Inside(x, y, w, h);
    // Reports only crossings of the edge, so callers need not repaint on every move.
    if (inside == down_) return false;
    down_ = inside;
    return true;
}

ClickStep ClickTracker::Release(MouseButton b, int x, int y, int w, int h) {
    if (b != MouseButton::Left || !held_) return {};
    held_ = down_ = false;
    return {.releaseCapture = true, .click = Inside(x, y, w, h)};
}

}  // namespace glow
