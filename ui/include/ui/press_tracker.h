// The press-and-release rule of the clickable controls (the label, the glow
// button): a left press on the control begins a press, which clicks when the
// release lands inside 0 <= x < w, 0 <= y < h. Pure: the host tests use it too.
#pragma once

namespace ui {

enum class MouseButton { Left, Right, Middle };

// What the control's window must do after a mouse event.
struct PressStep {
    bool capture = false;         // SetCapture
    bool releaseCapture = false;  // ReleaseCapture
    bool click = false;           // raise the click event, once
};

class PressTracker {
public:
    static constexpr bool Inside(int x, int y, int w, int h) { return x >= 0 && x < w && y >= 0 && y < h; }

    // Only the left button acts. The second press of a double click, which
    // reaches only a window whose class asks for double clicks, holds the
    // pointer but arms no click: such a control clicks once for a double
    // click, and one whose class does not ask for them clicks twice.
    PressStep Press(MouseButton b, bool doubleClick = false) {
        if (b != MouseButton::Left) return {};
        held_ = down_ = true;
        armed_ = !doubleClick;
        return {.capture = true};
    }
    // The pointer moved while held; true when Down() changed.
    bool Move(int x, int y, int w, int h) {
        if (!held_) return false;
        const bool inside = Inside(x, y, w, h);
        if (inside == down_) return false;
        down_ = inside;
        return true;
    }
    PressStep Release(MouseButton b, int x, int y, int w, int h) {
        if (b != MouseButton::Left || !held_) return {};
        const bool armed = armed_;
        held_ = down_ = armed_ = false;
        return {.releaseCapture = true, .click = armed && Inside(x, y, w, h)};
    }
    // The capture went elsewhere: the press ends without a click.
    void Cancel() { held_ = down_ = armed_ = false; }

    bool Held() const { return held_; }
    // Held, with the pointer inside.
    bool Down() const { return down_; }

private:
    bool held_ = false;
    bool down_ = false;
    bool armed_ = false;
};

}  // namespace ui
