// A picture as the assistant pages show and hand on: 32-bit pixels, top-down
// rows, 0x00RRGGBB. The screenshot of an exception has the same shape.
#pragma once
#include <cstdint>
#include <vector>

namespace crashrep {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Picture&) const = default;
};

}  // namespace crashrep
