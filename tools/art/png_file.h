#pragma once
// Canvases as 8-bit RGBA PNG files, written by libpng.
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace tarnwick::art {

using Bytes = std::vector<std::uint8_t>;

struct Rgba8Image {
    int width = 0;
    int height = 0;
    Bytes pixels;  // rows top-down, 4 bytes a pixel: red, green, blue, alpha
};

// Pixels whose alpha rounds to 0 become transparent black, so no hidden colour varies between builds.
Rgba8Image to_rgba8(const Canvas& canvas);

struct PngTime {
    int year, month, day, hour, minute, second;
};

// Ancillary chunks with fixed values, so that a build always writes the same bytes.
struct PngTags {
    std::uint32_t gamma;  // times 100000
    std::uint32_t pixels_per_metre;
    PngTime modified;
};

// Colour type 6, 8 bits, not interlaced; throws std::runtime_error if libpng fails.
Bytes png_file(const Rgba8Image& image, const PngTags* tags = nullptr);

}  // namespace tarnwick::art
