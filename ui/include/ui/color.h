// Colour values as the class library stores them: red in the lowest byte, then
// green, then blue. A value whose highest byte is 0xFF names a system colour by
// its COLOR_* index in the lowest byte, as the stored forms write clWindowText.
// Pure: the host tests use it too.
#pragma once
#include <cstdint>

namespace ui {

using TColor = std::uint32_t;

inline constexpr TColor clSystemColor = 0xFF000000u;
inline constexpr TColor clWhite = 0xFFFFFFu;
inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clBlue = 0xFF0000u;
inline constexpr TColor clSilver = 0xC0C0C0u;
inline constexpr TColor clNavy = 0x800000u;
inline constexpr TColor clWindowText = clSystemColor | 8u;  // COLOR_WINDOWTEXT
inline constexpr TColor clWindow = clSystemColor | 5u;      // COLOR_WINDOW
inline constexpr TColor clBtnFace = clSystemColor | 15u;    // COLOR_BTNFACE

constexpr bool IsSystemColor(TColor c) { return c >> 24 == 0xFFu; }

// The RGB of a system colour by its COLOR_* index.
using SysColorFn = TColor (*)(int index);

// An explicit colour keeps its three channels, its highest byte dropped; a
// system colour is looked up with `sys`, and without one it is black.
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

}  // namespace ui
