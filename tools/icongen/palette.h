#pragma once
// The 256 colours that the 8-bit icon images are reduced to: a 6x6x6 colour
// cube followed by a 40-step grey ramp, so the grey artwork quantises finely.
#include <cstdint>

#include "canvas.h"

namespace tarnwick::icon {

struct PaletteEntry {
    std::uint8_t r, g, b;
};

PaletteEntry nearest(const art::Colour& c);

}  // namespace tarnwick::icon
