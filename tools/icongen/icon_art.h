#pragma once
#include "canvas.h"

namespace tarnwick::icon {

// The program's icon at `size` x `size` pixels: a grey key cap marked "A"
// with a blue arrow pointing down (Caps Lock switched off).
art::Canvas draw_main_icon(int size);

}  // namespace tarnwick::icon
