#include "glow/face_painter.h"

#include <cstdint>
#include <vector>

#include "caption_text.h"
#include "face_background.h"
#include "gdiplus_headers.h"
#include "glow/dib.h"
#include "glow/layout.h"
#include "picture_draw.h"

namespace glow {
namespace {

// The whole face, drawn by GDI+ into `pixels` (0x00RRGGBB, top row first).
void DrawFace(std::uint32_t* pixels, int W, int H, const FaceColors& colors, const CaptionSpec& caption,
              const TGlowPicture* picture) {
    // An opaque format, so ClearType applies to the caption.
    Gdiplus::Bitmap surface(W, H, W * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(pixels));
    if (surface.GetLastStatus() != Gdiplus::Ok) return;
    Gdiplus::Graphics g(&surface);
    if (g.GetLastStatus() != Gdiplus::Ok) return;

    DrawFaceBackground(g, W, H, colors);
    const bool hasPicture = picture && !picture->Empty();
    if (!hasPicture && caption.text.empty()) return;
    CaptionText text(g, caption);
    const FaceLayout layout =
        LayoutFace(W, H, hasPicture ? picture->Width() : 0, hasPicture ? picture->Height() : 0,
                   caption.text.empty(), text.MeasureLeft(W, H));
    if (hasPicture) DrawPicture(g, *picture, layout.pictureX, layout.pictureY);
    text.Draw(layout);
}

}  // namespace

void PaintFace(HDC dc, int W, int H, const FaceColors& colors, const CaptionSpec& caption,
               const TGlowPicture* picture) {
    if (W <= 0 || H <= 0) return;
    // The off-screen bitmap, laid out as a top-down 32-bit DIB.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W) * H);
    DrawFace(pixels.data(), W, H, colors, caption, picture);
    const BITMAPINFO info = TopDownDib32(W, H);
    ::SetDIBitsToDevice(dc, 0, 0, W, H, 0, 0, 0, H, pixels.data(), &info, DIB_RGB_COLORS);
}

}  // namespace glow
