#pragma once
#include "gdiplus_headers.h"
#include "glow/picture.h"

namespace glow {

// Decodes the PNG bytes with GDI+ and draws them at (x, y) at their pixel
// size, whatever density the file declares, blended by their alpha channel.
// Nothing for bytes GDI+ cannot decode.
void DrawPicture(Gdiplus::Graphics& g, const TGlowPicture& picture, int x, int y);

}  // namespace glow
