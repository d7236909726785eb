#pragma once
// The fixed 256-colour palette of the 8-bit icon images: a 6x6x6 colour cube
// followed by a 40-step grey ramp, so the grey artwork quantises finely.
#include <array>
#include <cstdint>

#include "canvas.h"

namespace tarnwick::icon {

struct PaletteEntry {
    std::uint8_t r, g, b;
};

const std::array<PaletteEntry, 256>& palette();
std::uint8_t nearest_index(const art::Colour& c);

}  // namespace tarnwick::icon
