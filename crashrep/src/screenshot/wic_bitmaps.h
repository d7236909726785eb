// Screenshots in and out of WIC.
#pragma once
#include <wincodec.h>

#include <optional>

#include "win32/com.h"
#include "screenshot.h"

namespace crashrep {

// A new imaging factory; empty when WIC is missing. Needs a COM apartment.
win32::com_ptr<IWICImagingFactory> CreateImagingFactory();

// A WIC bitmap holding a copy of the picture (32bppBGR); empty when WIC refuses.
win32::com_ptr<IWICBitmap> WicBitmapOf(IWICImagingFactory& factory, const Screenshot& picture);

// The pixels of any WIC source, converted to the screenshot's format.
std::optional<Screenshot> ScreenshotFrom(IWICBitmapSource& source);

}  // namespace crashrep
