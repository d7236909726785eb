#include "picture_draw.h"

#include <shlwapi.h>

#include "win32/com.h"

namespace glow {

void DrawPicture(Gdiplus::Graphics& g, const TGlowPicture& picture, int x, int y) {
    if (picture.Empty()) return;
    const std::vector<std::uint8_t>& data = picture.Data();
    // GDI+ may read from the stream as long as the bitmap lives, so it outlives it.
    const win32::com_ptr<IStream> stream(::SHCreateMemStream(data.data(), static_cast<UINT>(data.size())));
    if (!stream) return;
    Gdiplus::Bitmap bitmap(stream.get());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return;
    const INT w = static_cast<INT>(bitmap.GetWidth()), h = static_cast<INT>(bitmap.GetHeight());
    // One source pixel per face pixel, without smoothing at the edges.
    const Gdiplus::GraphicsState state = g.Save();
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.DrawImage(&bitmap, Gdiplus::Rect(x, y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
    g.Restore(state);
}

}  // namespace glow
