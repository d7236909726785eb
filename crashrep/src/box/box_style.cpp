/*
 * Measures the screen's vertical resolution once and creates the three fonts for it; the style
 * then keeps both for its lifetime.
 */
#include "box_style.h"

namespace crashrep::box {
namespace {

int ScreenDpi() {
    win32::unique_window_dc screen(nullptr);
    const int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    return dpi > 0 ? dpi : 96;
}

HFONT MakeFont(const wchar_t* face, int pixelHeight, DWORD pitchAndFamily) {
    // A negative height asks for the character height without internal leading; a positive one
    // would mean the cell height.
    return ::CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, pitchAndFamily, face);
}

}  // namespace

// dpi_ has to be initialised before the fonts, because Scale reads it: at 120 dpi, Scale(11) gives
// 14.
BoxStyle::BoxStyle(bool uglyButtons)
    : dpi_(ScreenDpi()),
      ugly_(uglyButtons),
      buttonFont_(MakeFont(L"Tahoma", Scale(11), VARIABLE_PITCH | FF_SWISS)),
      messageFont_(MakeFont(L"Tahoma", Scale(13), VARIABLE_PITCH | FF_SWISS)),
      fixedFont_(MakeFont(L"Courier New", Scale(13), FIXED_PITCH | FF_MODERN)) {}

}  // namespace crashrep::box
