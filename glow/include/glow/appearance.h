// The colours and gradient kinds of the glow button's faces.
#pragma once
#include <cstdint>
#include <string_view>

#include "glow/color.h"

namespace glow {

enum class TGlowGradient { ggVertical, ggRadial };

struct TGlowButtonAppearance {
    // Normal look.
    TColor Color = 0xFFFFFF;
    TColor ColorTo = 0xFFFFFF;
    TColor ColorMirror = 0xC0C0C0;
    TColor ColorMirrorTo = 0xFFFFFF;
    TColor BorderColor = 0xC0C0C0;
    TGlowGradient Gradient = TGlowGradient::ggVertical;
    TGlowGradient GradientMirror = TGlowGradient::ggVertical;

    // Hot look (pointer over the button).
    TColor ColorHot = 0xF5F0E1;
    TColor ColorHotTo = 0xF9D2B2;
    TColor ColorMirrorHot = 0xF5C8AD;
    TColor ColorMirrorHotTo = 0xFFF8F4;
    TColor BorderColorHot = 0xFF0000;
    TGlowGradient GradientHot = TGlowGradient::ggRadial;
    TGlowGradient GradientMirrorHot = TGlowGradient::ggRadial;

    // Pressed look.
    TColor ColorDown = 0xF5D8CA;
    TColor ColorDownTo = 0xF9BDA0;
    TColor ColorMirrorDown = 0xF5B49C;
    TColor ColorMirrorDownTo = 0xFFDFDC;
    TColor BorderColorDown = 0x800000;
    TGlowGradient GradientDown = TGlowGradient::ggRadial;
    TGlowGradient GradientMirrorDown = TGlowGradient::ggRadial;

    // Checked and disabled looks: kept for the resource, never drawn.
    TColor ColorChecked = 0xF5D8CA;
    TColor ColorCheckedTo = 0xF9BDA0;
    TColor ColorMirrorChecked = 0xF5B49C;
    TColor ColorMirrorCheckedTo = 0xFFDFDC;
    TColor ColorDisabled = 0xF2F2F2;
    TColor ColorDisabledTo = 0xF2F2F2;
    TColor ColorMirrorDisabled = 0xB6B6B6;
    TColor ColorMirrorDisabledTo = 0xF2F2F2;

    // Replace the caption's face by the system's face when painting.
    bool SystemFont = true;

    // Setters by property name for the form reader (names without the
    // "Appearance." prefix). They return false for an unknown name or a value
    // of the wrong kind, and then change nothing.
    // Colours: a 32-bit value, signed or unsigned (clWindowText may come as
    // -16777208 or as 4278190088).
    bool SetByName(std::string_view name, std::int64_t value);
    // Gradient kinds: "ggVertical" or "ggRadial".
    bool SetIdentByName(std::string_view name, std::string_view ident);
    // SystemFont.
    bool SetBoolByName(std::string_view name, bool value);
};

}  // namespace glow
