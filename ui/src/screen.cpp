/*
 * Reads the screen's vertical pixels per inch once, at construction, for example 96.
 */
#include "ui/screen.h"

#include <windows.h>

#include "win32/handles.h"

namespace ui {

TScreen::TScreen() {
    win32::unique_window_dc dc(nullptr);
    PixelsPerInch = ::GetDeviceCaps(dc.get(), LOGPIXELSY);
}

}  // namespace ui
