/*
 * Reads a Windows system colour and keeps its low 24 bits.
 */
#include "glow/system_color.h"

#include <windows.h>

namespace glow {

TColor SystemColor(int index) { return static_cast<TColor>(::GetSysColor(index)) & 0xFFFFFFu; }

}  // namespace glow
