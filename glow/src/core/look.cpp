/*
 * Picks the colour set for a look and mixes two such sets for fades. LookColors resolves each
 * colour first, so Blend works on plain red, green and blue channels.
 */
#include "glow/look.h"

namespace glow {
namespace {

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, int level) {
    // Adding 50 rounds to nearest: 0 and 255 at level 50 give 12800 / 100 = 128.
    return static_cast<std::uint8_t>((a * (100 - level) + b * level + 50) / 100);
}

TColor MixColor(TColor a, TColor b, int level) {
    return Rgb(Mix(Red(a), Red(b), level), Mix(Green(a), Green(b), level),
               Mix(Blue(a), Blue(b), level));
}

}  // namespace

FaceColors LookColors(const TGlowButtonAppearance& a, Look look, SysColorFn sys) {
    auto r = [sys](TColor c) { return ResolveColor(c, sys); };
    switch (look) {
    case Look::Hot:
        return {r(a.ColorHot), r(a.ColorHotTo), r(a.ColorMirrorHot), r(a.ColorMirrorHotTo),
                r(a.BorderColorHot), a.GradientHot, a.GradientMirrorHot};
    case Look::Down:
        return {r(a.ColorDown), r(a.ColorDownTo), r(a.ColorMirrorDown), r(a.ColorMirrorDownTo),
                r(a.BorderColorDown), a.GradientDown, a.GradientMirrorDown};
    case Look::Normal:
        break;
    }
    // Normal arrives here through the break.
    return {r(a.Color), r(a.ColorTo), r(a.ColorMirror), r(a.ColorMirrorTo),
            r(a.BorderColor), a.Gradient, a.GradientMirror};
}

FaceColors Blend(const FaceColors& from, const FaceColors& to, int level) {
    // Mix needs a level of 0 to 100; beyond that its result could leave the byte range.
    level = level < 0 ? 0 : level > 100 ? 100 : level;
    // Gradient kinds cannot be mixed, so they come from the target at once, even at level 0.
    FaceColors f = to;
    f.upper = MixColor(from.upper, to.upper, level);
    f.upperTo = MixColor(from.upperTo, to.upperTo, level);
    f.lower = MixColor(from.lower, to.lower, level);
    f.lowerTo = MixColor(from.lowerTo, to.lowerTo, level);
    f.border = MixColor(from.border, to.border, level);
    return f;
}

}  // namespace glow
