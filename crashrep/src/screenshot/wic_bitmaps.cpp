/*
 * Copies pictures between the screenshot's pixel vector and WIC. On the way in, the vector becomes
 * a 32bppBGR bitmap; on the way out, a source is converted to that format first and its pixels are
 * then copied into a new vector. Both ways pass the same size check before computing a stride or a
 * buffer size, so neither can wrap in a UINT. A failure comes back as an empty pointer or nullopt.
 */
#include "wic_bitmaps.h"

#include <limits>

namespace crashrep {
namespace {

// Pictures whose bytes a WIC buffer (UINT) cannot hold are refused.
constexpr std::uint64_t kMaxBytes = std::numeric_limits<UINT>::max();

// Counted in 64 bits, four bytes a pixel: 32768 x 32768 needs 4294967296 bytes, one more than a
// UINT holds, and is refused, while 32767 x 32768 passes.
bool SizeFits(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width * height * 4 <= kMaxBytes;
}

}  // namespace

win32::com_ptr<IWICImagingFactory> CreateImagingFactory() {
    win32::com_ptr<IWICImagingFactory> factory;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.put()))))
        factory.reset();
    return factory;
}

win32::com_ptr<IWICBitmap> WicBitmapOf(IWICImagingFactory& factory, const Screenshot& picture) {
    win32::com_ptr<IWICBitmap> bitmap;
    // The pixel count must match the dimensions, or WIC would read past the end of the vector.
    if (!SizeFits(picture.width, picture.height) ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
        return bitmap;
    const UINT stride = static_cast<UINT>(picture.width) * 4;
    // WIC copies the bytes and never writes through the pointer.
    auto* bytes = reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(picture.pixels.data()));
    if (FAILED(factory.CreateBitmapFromMemory(picture.width, picture.height, GUID_WICPixelFormat32bppBGR, stride,
                                              stride * picture.height, bytes, bitmap.put())))
        bitmap.reset();
    return bitmap;
}

std::optional<Screenshot> ScreenshotFrom(IWICBitmapSource& source) {
    win32::com_ptr<IWICBitmapSource> bgr;
    if (FAILED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, &source, bgr.put()))) return std::nullopt;
    UINT width = 0, height = 0;
    // Checked before the resize and before stride * height, which is computed in 32 bits.
    if (FAILED(bgr->GetSize(&width, &height)) || !SizeFits(width, height)) return std::nullopt;
    Screenshot out{static_cast<int>(width), static_cast<int>(height), {}};
    out.pixels.resize(static_cast<size_t>(width) * height);
    const UINT stride = width * 4;
    // The null rectangle means the whole picture; a stride of exactly width * 4 leaves no padding,
    // as the vector expects.
    if (FAILED(bgr->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(out.pixels.data()))))
        return std::nullopt;
    // The fourth byte of 32bppBGR means nothing; ours is zero.
    for (auto& p : out.pixels) p &= 0x00FFFFFF;
    return out;
}

}  // namespace crashrep
