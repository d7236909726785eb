// The colours one face shows, per look and between looks.
#pragma once
#include "glow/appearance.h"

namespace glow {

enum class Look { Normal, Hot, Down };

// Resolved RGB colours (highest byte zero) of a face.
struct FaceColors {
    TColor upper = 0;      // upper part, base colour
    TColor upperTo = 0;    // upper part, To colour
    TColor lower = 0;      // lower part, base colour
    TColor lowerTo = 0;    // lower part, To colour
    TColor border = 0;
    TGlowGradient upperKind = TGlowGradient::ggVertical;
    TGlowGradient lowerKind = TGlowGradient::ggVertical;

    friend bool operator==(const FaceColors&, const FaceColors&) = default;
};

// System colours in the appearance are resolved with `sys` (see ResolveColor).
FaceColors LookColors(const TGlowButtonAppearance& a, Look look, SysColorFn sys = nullptr);

// Channel-by-channel blend: level 0 gives `from`, 100 gives `to`. The gradient
// kinds are not blended; they are those of `to`, the look being entered.
FaceColors Blend(const FaceColors& from, const FaceColors& to, int level);

}  // namespace glow
