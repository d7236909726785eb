// A picture as the screenshot takes it and the assistant pages show and hand
// on: 32-bit pixels, top-down rows, 0x00RRGGBB (in memory B, G, R, 0: both
// GDI's 32-bit DIB and WIC's 32bppBGR, so neither side converts).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace crashrep {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Picture&) const = default;
};

}  // namespace crashrep
