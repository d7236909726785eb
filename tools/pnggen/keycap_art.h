#pragma once
#include "canvas.h"

namespace tarnwick::png {

constexpr int kKeycapWidth = 65;
constexpr int kKeycapHeight = 43;

// A light-grey key cap with "Caps" over "Lock" on its top face, in greys only.
art::Canvas draw_keycap();

}  // namespace tarnwick::png
