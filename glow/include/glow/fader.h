// The fades between the looks: five steps of 20, one per timer tick.
#pragma once
#include "glow/look.h"

namespace glow {

inline constexpr int kFadeStep = 20;
inline constexpr unsigned kFadeIntervalMs = 30;

// Fades: hover (normal <-> hot) and press (hot <-> pressed). Each event sets
// the look at once; the colours then follow over the ticks. The gradient kinds
// are those of the current look from the event on.
class GlowFader {
public:
    explicit GlowFader(const TGlowButtonAppearance& appearance, SysColorFn sys = nullptr)
        : appearance_(appearance), sys_(sys) {}

    // Pointer moved onto the button: normal to hot, rising from the level the
    // last hover fade reached. Nothing while the left button is held after a
    // press on the button, nor when already hovering.
    void PointerEnter();
    // Pointer left the button: hot to normal from the full hot look. Ignored
    // while the left button is held (the release decides then).
    void PointerLeave();
    // Left button pressed on the button: hot to pressed.
    void Press();
    // While held, the look follows the pointer at once: pressed over the
    // button, hot outside it.
    void HeldMove(bool inside);
    // Left button released: over the button pressed to hot; outside it hot to
    // normal from the full hot look.
    void Release(bool inside);
    // The press ended without a release (capture taken away): as a release
    // outside.
    void Cancel() { Release(false); }

    bool Running() const { return fade_ != Fade::None; }
    // One timer tick: the running fade advances one step; at its end it stops.
    void Tick();

    Look CurrentLook() const { return look_; }
    FaceColors Current() const;

private:
    enum class Fade { None, HoverIn, HoverOut, PressIn, PressOut };

    const TGlowButtonAppearance& appearance_;
    SysColorFn sys_;
    Look look_ = Look::Normal;
    Fade fade_ = Fade::None;
    int hoverLevel_ = 0;  // 0 normal .. 100 hot; kept between hover fades
    int pressLevel_ = 0;  // progress of the press fade running
    bool hovering_ = false;
    bool held_ = false;
};

}  // namespace glow
