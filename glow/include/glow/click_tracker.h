// The click rule of the glow button, without the window.
#pragma once

namespace glow {

enum class MouseButton { Left, Right, Middle };

// What the window must do after a mouse event.
struct ClickStep {
    bool capture = false;         // SetCapture on the button's window
    bool releaseCapture = false;  // ReleaseCapture
    bool click = false;           // raise the click event (once)
};

// Only the left button acts. A press captures the pointer; while held the
// button is down only with the pointer inside the client area; a release
// inside (0 <= x < w, 0 <= y < h) is one click, outside none.
// The window class has no CS_DBLCLKS, so a double click arrives as two
// ordinary presses and gives two clicks.
class ClickTracker {
public:
    static constexpr bool Inside(int x, int y, int w, int h) {
        return x >= 0 && x < w && y >= 0 && y < h;
    }

    ClickStep Press(MouseButton b);
    // Pointer moved; returns true when Down() changed.
    bool Move(int x, int y, int w, int h);
    ClickStep Release(MouseButton b, int x, int y, int w, int h);
    // The capture went elsewhere: the press is forgotten without a click.
    void CaptureLost() { held_ = down_ = false; }

    bool Held() const { return held_; }
    bool Down() const { return down_; }

private:
    bool held_ = false;
    bool down_ = false;
};

}  // namespace glow
