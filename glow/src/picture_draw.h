#pragma once
#include "gdiplus_api.h"
#include "glow/picture.h"

namespace glow {

// Decodes the PNG bytes and draws them at (x, y) at their pixel size,
// whatever density the file declares, blended by their alpha channel.
void DrawPicture(Gdiplus::Graphics& g, const TGlowPicture& picture, int x, int y);

}  // namespace glow
