#pragma once
// A canvas as a 32-bit BMP file: BITMAPINFOHEADER, uncompressed, rows bottom-up,
// blue-green-red-alpha with the colour premultiplied by alpha, as AlphaBlend
// with AC_SRC_ALPHA takes it once LoadImage has made a DIB section of it.
#include "png_file.h"

namespace tarnwick::glyph {

art::Bytes bmp_file(const art::Canvas& canvas);

}  // namespace tarnwick::glyph
