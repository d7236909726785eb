// The face behind its picture and caption: the two gradient parts inside the
// rounded outline, the window's white outside it, the border along it.
#pragma once
#include "gdiplus_headers.h"
#include "glow/look.h"

namespace glow {

inline constexpr int kCornerRadius = 3;

// Draws over all W x H pixels of `g`. The upper part is rows 0 .. H - H/2 - 1,
// the lower part the rest. The outline runs through the centres of the edge
// pixels, its corners arcs of kCornerRadius.
void DrawFaceBackground(Gdiplus::Graphics& g, int W, int H, const FaceColors& colors);

}  // namespace glow
