#pragma once
// PNG files of 8-bit RGBA pixels with gamma, pixel density and a fixed
// modification time, so that a build always writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "deflate.h"

namespace tarnwick::png {

struct Rgba8Image {
    int width = 0;
    int height = 0;
    Bytes pixels;  // rows top-down, 4 bytes a pixel: red, green, blue, alpha
};

struct Timestamp {
    int year, month, day, hour, minute, second;
};

struct Metadata {
    std::uint32_t gamma = 45455;  // 1/2.2, times 100000
    std::uint32_t pixels_per_metre = 2835;  // 72 dpi
    Timestamp modified{2026, 1, 1, 12, 0, 0};
};

std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

// The file, or nothing when `file_size` is given and cannot be met exactly.
std::optional<Bytes> write_png(const Rgba8Image& image, const Metadata& meta,
                               std::optional<std::size_t> file_size = std::nullopt);

}  // namespace tarnwick::png
