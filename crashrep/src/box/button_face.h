// The face of one of the crash reporter's owner-drawn push buttons: flat, or
// raised in the classic way (UglyBtns), with its glyph left of its caption.
#pragma once
#include <windows.h>

#include <string>

#include "box_style.h"
#include "glyph.h"

namespace crashrep::box {

struct ButtonLook {
    bool pressed = false;
    bool hot = false;        // under the pointer
    bool focused = false;
    bool isDefault = false;  // what Enter presses
    bool enabled = true;
};

// The width the caption and the glyph need, padding included.
int ButtonContentWidth(HDC dc, const BoxStyle& style, const std::wstring& caption, const Glyph& glyph);

void DrawButtonFace(HDC dc, const RECT& bounds, const BoxStyle& style, const std::wstring& caption, const Glyph& glyph,
                    const ButtonLook& look);

}  // namespace crashrep::box
