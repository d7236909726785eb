// The screen object: what the process sees of the display.
#pragma once

namespace ui {

class TScreen {
public:
    TScreen();
    // The resolution the process sees; tests may set another to check scaling.
    int PixelsPerInch = 96;
};

// Made and freed by the class library's module.
inline TScreen* Screen = nullptr;

}  // namespace ui
