/*
 * Measures the window font once per process and scales design coordinates by the result: with a
 * measured height of 12, scaled(127) is 127 * 12 / 13 = 117.2, so 117.
 */
#include "e2e/design_scale.h"

#include <windows.h>

#include "win32/handles.h"

namespace e2e {

int window_font_text_height() {
    static const int height = [] {
        win32::unique_window_dc screen(nullptr);
        const int dpi = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
        // A negative height asks for the character height without internal leading, so the
        // measured cell height can exceed it.
        win32::unique_hfont font(::CreateFontW(-::MulDiv(11, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                             DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
        win32::select_object keep(screen.get(), font.get());
        SIZE size{};
        ::GetTextExtentPoint32W(screen.get(), L"0", 1, &size);
        return static_cast<int>(size.cy);
    }();
    return height;
}

int scaled(int design) { return ::MulDiv(design, window_font_text_height(), 13); }

}  // namespace e2e
