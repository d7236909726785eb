/*
 * Builds a fixed table of 256 colours on first use and finds the entry closest to a given colour
 * by trying all of them.
 */
#include "palette.h"

#include <array>
#include <cmath>

namespace tarnwick::icon {

namespace {

std::array<PaletteEntry, 256> make_palette() {
    std::array<PaletteEntry, 256> p{};
    std::size_t i = 0;
    // Six levels per channel in steps of 51 reach exactly 255 and fill the first 216 entries; the
    // 40 greys below complete the 256.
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

const std::array<PaletteEntry, 256>& palette() {
    static const std::array<PaletteEntry, 256> p = make_palette();
    return p;
}

}  // namespace

// Compares squared distances in red, green and blue and ignores alpha. On a tie the earlier entry
// wins.
PaletteEntry nearest(const art::Colour& c) {
    const double r = c.r * 255, g = c.g * 255, b = c.b * 255;
    PaletteEntry best{};
    double best_d = 1e300;
    for (const PaletteEntry& e : palette()) {
        const double dr = r - e.r, dg = g - e.g, db = b - e.b;
        const double d = dr * dr + dg * dg + db * db;
        if (d < best_d) {
            best_d = d;
            best = e;
        }
    }
    return best;
}

}  // namespace tarnwick::icon
