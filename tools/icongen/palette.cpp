#include "palette.h"

#include <cmath>

namespace tarnwick::icon {

namespace {

std::array<PaletteEntry, 256> make_palette() {
    std::array<PaletteEntry, 256> p{};
    std::size_t i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p[i++] = {static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                          static_cast<std::uint8_t>(b * 51)};
    for (int k = 0; k < 40; ++k) {
        // Greys strictly between the cube's own greys.
        const auto v = static_cast<std::uint8_t>(std::lround((k + 1) * 255.0 / 41.0));
        p[i++] = {v, v, v};
    }
    return p;
}

}  // namespace

const std::array<PaletteEntry, 256>& palette() {
    static const std::array<PaletteEntry, 256> p = make_palette();
    return p;
}

std::uint8_t nearest_index(const art::Colour& c) {
    const double r = c.r * 255, g = c.g * 255, b = c.b * 255;
    std::size_t best = 0;
    double best_d = 1e300;
    const auto& p = palette();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double dr = r - p[i].r, dg = g - p[i].g, db = b - p[i].b;
        const double d = dr * dr + dg * dg + db * db;
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace tarnwick::icon
