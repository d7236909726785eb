// System colours of Windows for the colour values (see glow/color.h).
#pragma once
#include "glow/color.h"

namespace glow {

// GetSysColor by COLOR_* index; a SysColorFn for LookColors and the fader.
TColor SystemColor(int index);
// The RGB a colour value shows: system colours looked up, flags dropped.
inline TColor ColorToRGB(TColor c) { return ResolveColor(c, &SystemColor); }

}  // namespace glow
