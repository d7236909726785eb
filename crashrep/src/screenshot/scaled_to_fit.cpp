// The screenshot page shows the picture in a box of its own size.
#include <algorithm>
#include <cmath>

#include "screenshot.h"
#include "wic_bitmaps.h"

namespace crashrep {

Screenshot ScaledToFit(const Screenshot& picture, int boxWidth, int boxHeight) {
    if (boxWidth <= 0 || boxHeight <= 0 || picture.Empty()) return {};
    if (picture.width <= boxWidth && picture.height <= boxHeight) return picture;
    const double scale = std::min(static_cast<double>(boxWidth) / picture.width,
                                  static_cast<double>(boxHeight) / picture.height);
    const int width = std::clamp(static_cast<int>(std::lround(picture.width * scale)), 1, boxWidth);
    const int height = std::clamp(static_cast<int>(std::lround(picture.height * scale)), 1, boxHeight);

    const win32::ComForCall com;
    if (!com.Usable()) return {};
    const win32::com_ptr<IWICImagingFactory> factory = CreateImagingFactory();
    if (!factory) return {};
    const win32::com_ptr<IWICBitmap> bitmap = WicBitmapOf(*factory, picture);
    win32::com_ptr<IWICBitmapScaler> scaler;
    // Fant averages every source pixel into the smaller one (Windows 7 has no better).
    if (!bitmap || FAILED(factory->CreateBitmapScaler(scaler.put())) ||
        FAILED(scaler->Initialize(bitmap.get(), width, height, WICBitmapInterpolationModeFant)))
        return {};
    return ScreenshotFrom(*scaler).value_or(Screenshot{});
}

}  // namespace crashrep
