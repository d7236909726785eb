#pragma once
// Writes Windows icon images as uncompressed DIBs (colour part plus 1-bit
// AND mask) and packs them into an .ico file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace tarnwick::icon {

using Bytes = std::vector<std::uint8_t>;

struct Image {
    int size = 0;  // width and height in pixels
    int bits_per_pixel = 0;  // 8 (256-colour palette) or 32 (per-pixel alpha)
    Bytes dib;
};

// Bytes of one image: BITMAPINFOHEADER, palette (8 bpp only), colour rows, mask rows.
std::size_t dib_size(int size, int bits_per_pixel);

Image encode(const art::Canvas& canvas, int bits_per_pixel);
Bytes ico_file(const std::vector<Image>& images);

}  // namespace tarnwick::icon
