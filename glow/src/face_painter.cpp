#include "glow/face_painter.h"

#include <cstdint>
#include <vector>

#include "caption_text.h"
#include "face_border.h"
#include "face_fill.h"
#include "gdiplus_api.h"
#include "glow/dib.h"
#include "glow/layout.h"
#include "picture_draw.h"

namespace glow {
namespace {

// The picture and the caption over the face.
void DrawOver(std::uint32_t* pixels, int W, int H, const CaptionSpec& caption, const TGlowPicture* picture) {
    const bool hasPicture = picture && !picture->Empty();
    if (!hasPicture && caption.text.empty()) return;
    // GDI+ draws straight into the pixels: an opaque format, so ClearType applies.
    Gdiplus::Bitmap surface(W, H, W * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(pixels));
    if (surface.GetLastStatus() != Gdiplus::Ok) return;
    Gdiplus::Graphics g(&surface);
    if (g.GetLastStatus() != Gdiplus::Ok) return;

    CaptionText text(g, caption);
    const FaceLayout layout =
        LayoutFace(W, H, hasPicture ? picture->Width() : 0, hasPicture ? picture->Height() : 0,
                   caption.text.empty(), text.MeasureLeft(W, H));
    FaceSurface face{pixels, W, H, g};
    if (hasPicture) DrawPicture(face, *picture, layout.pictureX, layout.pictureY);
    text.Draw(layout);
}

}  // namespace

void PaintFace(HDC dc, int W, int H, const FaceColors& colors, const CaptionSpec& caption,
               const TGlowPicture* picture) {
    if (W <= 0 || H <= 0) return;
    // The off-screen bitmap, top row first, as a 32-bit DIB lays it out.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W) * H);
    FillFace(pixels.data(), W, H, colors);
    DrawBorder(pixels.data(), W, H, colors.border);
    DrawOver(pixels.data(), W, H, caption, picture);

    const BITMAPINFO info = TopDownDib32(W, H);
    ::SetDIBitsToDevice(dc, 0, 0, W, H, 0, 0, 0, H, pixels.data(), &info, DIB_RGB_COLORS);
}

}  // namespace glow
