// The class library's colour values, under the names the pack uses.
#pragma once
#include "ui/color.h"

namespace glow {
using ui::Blue;
using ui::clWhite;
using ui::clWindowText;
using ui::Green;
using ui::Red;
using ui::ResolveColor;
using ui::Rgb;
using ui::SysColorFn;
using ui::TColor;
}  // namespace glow
