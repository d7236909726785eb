#pragma once
// A 5-pixel-wide bitmap font for the few letters the artwork prints.
#include <string_view>

#include "canvas.h"

namespace tarnwick::png {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphAdvance = kGlyphWidth + 1;
constexpr int kAscent = 7;   // rows above the baseline
constexpr int kDescent = 2;  // rows below it

// Prints `text` with its top-left cell at (x, y), one canvas pixel per font pixel.
void draw_text(art::Canvas& canvas, int x, int y, std::string_view text, art::Colour ink);

}  // namespace tarnwick::png
