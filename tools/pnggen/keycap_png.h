#pragma once
#include "png_file.h"

namespace tarnwick::png {

// The toggle button's key-cap picture as a PNG file, with gamma, pixel
// density and modification time.
art::Bytes keycap_png();

}  // namespace tarnwick::png
