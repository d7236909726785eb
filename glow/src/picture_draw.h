#pragma once
#include <cstdint>

#include "gdiplus_api.h"
#include "glow/picture.h"

namespace glow {

// The off-screen face: its pixels (0x00RRGGBB, top row first, `width` to a
// row) and the GDI+ graphics that draws into them.
struct FaceSurface {
    std::uint32_t* pixels;
    int width, height;
    Gdiplus::Graphics& graphics;
};

// Decodes the PNG bytes and draws them at (x, y) at their pixel size,
// whatever density the file declares, blended by their alpha channel.
void DrawPicture(FaceSurface& face, const TGlowPicture& picture, int x, int y);

}  // namespace glow
