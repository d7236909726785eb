#pragma once
#include <array>

#include "png_file.h"

namespace tarnwick::icon {

struct IconImage {
    int size;            // width and height in pixels
    int bits_per_pixel;  // 8 (a 256-colour palette) or 32 (per-pixel alpha)
};

// The images of the main icon in the order of its group: 48, 32, 24 and 16
// pixels, each first with 8 bits per pixel and then with 32.
inline constexpr std::array<IconImage, 8> kMainIconImages{
    {{48, 8}, {48, 32}, {32, 8}, {32, 32}, {24, 8}, {24, 32}, {16, 8}, {16, 32}}};

// The .ico file of those images.
art::Bytes main_icon_file();

}  // namespace tarnwick::icon
