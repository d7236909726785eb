#pragma once
#include "ico_writer.h"

namespace tarnwick::icon {

// The .ico file of the main icon: 48, 32, 24 and 16 pixels, each first with
// 8 bits per pixel and then with 32.
Bytes main_icon_file();

}  // namespace tarnwick::icon
