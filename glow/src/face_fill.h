// The face's two gradient parts, computed straight into the off-screen
// pixels: per pixel arithmetic is far cheaper than GDI+'s gradient brushes.
#pragma once
#include <cstdint>

#include "glow/look.h"

namespace glow {

inline constexpr int kCornerRadius = 3;

// Fills W x H pixels (0x00RRGGBB, top row first, W to a row) with the upper
// part (rows 0 .. H - H/2 - 1) and the lower part in their kinds and colours.
// Pixels whose centres lie outside the rounded outline, which runs through
// the centres of the edge pixels with corner radius `radius`, show the
// window's white.
void FillFace(std::uint32_t* pixels, int W, int H, const FaceColors& colors, int radius = kCornerRadius);

}  // namespace glow
