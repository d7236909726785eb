// The glow button's mouse behaviour: click rule and fades together, so the
// window procedure only forwards messages and carries out the actions.
#pragma once
#include "glow/fader.h"
#include "ui/press_tracker.h"

namespace glow {

using ui::MouseButton;

struct InputActions {
    bool capture = false;         // SetCapture(hwnd)
    bool releaseCapture = false;  // ReleaseCapture()
    bool trackLeave = false;      // TrackMouseEvent(TME_LEAVE) so a leave is reported
    bool click = false;           // raise OnClick, after the other actions
    bool repaint = false;         // InvalidateRect; and a timer while Running()
};

// Coordinates are client coordinates, w and h the client size.
class GlowInput {
public:
    explicit GlowInput(const TGlowButtonAppearance& appearance, SysColorFn sys = nullptr)
        : fader_(appearance, sys) {}

    InputActions MouseMove(int x, int y, int w, int h);
    InputActions MouseLeave();
    InputActions ButtonDown(MouseButton b, int x, int y, int w, int h);
    InputActions ButtonUp(MouseButton b, int x, int y, int w, int h);
    // WM_CAPTURECHANGED while a press is held (another window took the capture).
    InputActions CaptureLost();

    bool Running() const { return fader_.Running(); }
    void Tick() { fader_.Tick(); }
    FaceColors Current() const { return fader_.Current(); }
    Look CurrentLook() const { return fader_.CurrentLook(); }
    bool Held() const { return clicks_.Held(); }

private:
    // Records that the pointer is over the window; a leave will be reported.
    void Enter(InputActions& a);

    ui::PressTracker clicks_;
    GlowFader fader_;
    bool over_ = false;  // the pointer is known to be over the window and a leave is tracked
};

}  // namespace glow
