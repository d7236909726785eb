// Colour values as the class library stores them: red in the lowest byte,
// then green, then blue. A value whose highest byte is 0xFF (or 0x80, the
// older spelling) names a system colour by its COLOR_* index in the low byte.
#pragma once
#include <cstdint>

namespace glow {

using TColor = std::uint32_t;

inline constexpr TColor clSystemColor = 0xFF000000u;
inline constexpr TColor clWindowText = clSystemColor | 8u;  // COLOR_WINDOWTEXT
inline constexpr TColor clWhite = 0xFFFFFFu;

// Returns the RGB of a system colour by its COLOR_* index.
using SysColorFn = TColor (*)(int index);

constexpr bool IsSystemColor(TColor c) {
    const std::uint32_t high = c >> 24;
    return high == 0xFFu || high == 0x80u;
}

// An explicit colour keeps its three channels; the other high-byte flags
// (palette-relative and the like) are dropped. A system colour is looked up
// with `sys`; without one it resolves to black.
constexpr TColor ResolveColor(TColor c, SysColorFn sys) {
    if (IsSystemColor(c)) return sys ? (sys(static_cast<int>(c & 0xFFu)) & 0xFFFFFFu) : 0u;
    return c & 0xFFFFFFu;
}

constexpr std::uint8_t Red(TColor c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t Green(TColor c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t Blue(TColor c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr TColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}

}  // namespace glow
