#include "picture_draw.h"

#include <shlwapi.h>

#include <algorithm>

#include "com_ptr.h"
#include "png_decode.h"

namespace glow {
namespace {

// Premultiplied source over the opaque face, pixel for pixel: GDI+'s own
// DrawImage costs a hundred times more under Wine.
void BlendOver(FaceSurface& face, const PngPixels& png, int x, int y) {
    const int x0 = std::max(0, x), x1 = std::min(face.width, x + png.width);
    const int y0 = std::max(0, y), y1 = std::min(face.height, y + png.height);
    for (int fy = y0; fy < y1; ++fy) {
        const std::uint32_t* src = png.argb.data() + std::size_t(fy - y) * png.width + (x0 - x);
        std::uint32_t* dst = face.pixels + std::size_t(fy) * face.width + x0;
        for (int fx = x0; fx < x1; ++fx, ++src, ++dst) {
            const std::uint32_t s = *src, a = s >> 24;
            if (a == 0) continue;
            if (a == 255) {
                *dst = s & 0xFFFFFF;
                continue;
            }
            const std::uint32_t d = *dst, keep = 255 - a;
            const auto channel = [&](int shift) {
                const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return std::min<std::uint32_t>(255, sc + (dc * keep + 127) / 255) << shift;
            };
            *dst = channel(16) | channel(8) | channel(0);
        }
    }
}

// One source pixel per face pixel, without smoothing at the edges.
void DrawAtPixelSize(Gdiplus::Graphics& g, Gdiplus::Image& image, int x, int y, int w, int h) {
    const Gdiplus::GraphicsState state = g.Save();
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.DrawImage(&image, Gdiplus::Rect(x, y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    g.Restore(state);
}

// The kinds of file DecodePng leaves to GDI+.
void DrawWithGdiplusDecoder(Gdiplus::Graphics& g, const std::vector<std::uint8_t>& data, int x, int y) {
    // GDI+ reads from the stream while decoding, so it outlives the bitmap.
    const com_ptr<IStream> stream(::SHCreateMemStream(data.data(), static_cast<UINT>(data.size())));
    if (!stream) return;
    Gdiplus::Bitmap bitmap(stream.get());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return;
    DrawAtPixelSize(g, bitmap, x, y, static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight()));
}

}  // namespace

void DrawPicture(FaceSurface& face, const TGlowPicture& picture, int x, int y) {
    if (picture.Empty()) return;
    PngPixels png;
    switch (DecodePng(picture.Data(), png)) {
    case PngResult::Decoded:
        // What GDI+ has drawn so far must be in the pixels first.
        face.graphics.Flush(Gdiplus::FlushIntentionSync);
        BlendOver(face, png, x, y);
        return;
    case PngResult::Unsupported:
        DrawWithGdiplusDecoder(face.graphics, picture.Data(), x, y);
        return;
    case PngResult::Broken:
        return;
    }
}

}  // namespace glow
