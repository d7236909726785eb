/*
 * Runs the colour fades of a button face. The pointer and press methods choose a look and start a
 * fade, Tick advances its level, and Current turns the state into colours. While a fade runs it
 * decides the colours; look_ counts only when there is none.
 */
#include "glow/fader.h"

namespace glow {

void GlowFader::PointerEnter() {
    if (held_ || hovering_) return;
    hovering_ = true;
    look_ = Look::Hot;
    // hoverLevel_ is not reset, so entering during a fade-out carries on from the level reached.
    fade_ = hoverLevel_ < 100 ? Fade::HoverIn : Fade::None;
}

void GlowFader::PointerLeave() {
    if (held_ || !hovering_) return;
    hovering_ = false;
    look_ = Look::Normal;
    hoverLevel_ = 100;
    fade_ = Fade::HoverOut;
}

void GlowFader::Press() {
    held_ = true;
    hovering_ = true;
    look_ = Look::Down;
    pressLevel_ = 0;
    fade_ = Fade::PressIn;
}

void GlowFader::HeldMove(bool inside) {
    if (!held_) return;
    const Look look = inside ? Look::Down : Look::Hot;
    // Moves that do not cross the edge must not cut off a running press fade.
    if (look == look_) return;
    look_ = look;
    fade_ = Fade::None;
}

void GlowFader::Release(bool inside) {
    if (!held_) return;
    held_ = false;
    if (inside) {
        look_ = Look::Hot;
        pressLevel_ = 0;
        fade_ = Fade::PressOut;
    } else {
        hovering_ = false;
        look_ = Look::Normal;
        hoverLevel_ = 100;
        fade_ = Fade::HoverOut;
    }
}

void GlowFader::Tick() {
    switch (fade_) {
    case Fade::None:
        return;
    case Fade::HoverIn:
        hoverLevel_ += kFadeStep;
        if (hoverLevel_ >= 100) hoverLevel_ = 100, fade_ = Fade::None;
        return;
    case Fade::HoverOut:
        // Hover-out counts down on the same scale as hover-in, which lets the two reverse without
        // a jump.
        hoverLevel_ -= kFadeStep;
        if (hoverLevel_ <= 0) hoverLevel_ = 0, fade_ = Fade::None;
        return;
    case Fade::PressIn:
    case Fade::PressOut:
        pressLevel_ += kFadeStep;
        if (pressLevel_ >= 100) pressLevel_ = 100, fade_ = Fade::None;
        return;
    }
}

FaceColors GlowFader::Current() const {
    const auto colors = [this](Look l) { return LookColors(appearance_, l, sys_); };
    switch (fade_) {
    case Fade::HoverIn:
        return Blend(colors(Look::Normal), colors(Look::Hot), hoverLevel_);
    case Fade::HoverOut:
        // At hoverLevel_ 30 this blends 70 percent towards Normal, the same mix as hover-in at 30.
        return Blend(colors(Look::Hot), colors(Look::Normal), 100 - hoverLevel_);
    case Fade::PressIn:
        return Blend(colors(Look::Hot), colors(Look::Down), pressLevel_);
    case Fade::PressOut:
        return Blend(colors(Look::Down), colors(Look::Hot), pressLevel_);
    case Fade::None:
        break;
    }
    return colors(look_);
}

}  // namespace glow
