// The face's 1-pixel rounded border, anti-aliased, drawn straight into the
// off-screen pixels (GDI+'s pen costs more than the rest of the face under Wine).
#pragma once
#include <cstdint>

#include "face_fill.h"

namespace glow {

// Draws the border over W x H pixels as FillFace lays them out: a 1-pixel
// pen along the outline through the centres of the edge pixels, with corner
// arcs of `radius`; each pixel takes the border colour by the share of its
// area the pen covers.
void DrawBorder(std::uint32_t* pixels, int W, int H, TColor colour, int radius = kCornerRadius);

}  // namespace glow
