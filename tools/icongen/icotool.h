#pragma once
// Packs PNG images into an .ico file with icotool (icoutils), which stores
// each as an uncompressed DIB with its 1-bit mask.
#include <vector>

#include "png_file.h"

namespace tarnwick::icon {

struct IcoSource {
    art::Bytes png;
    int bits_per_pixel;  // icotool goes higher only if the picture has too many colours for it
};

// The images in the given order; a pixel is clear in the mask only where its alpha is 0.
art::Bytes icotool_create(const std::vector<IcoSource>& images);

}  // namespace tarnwick::icon
