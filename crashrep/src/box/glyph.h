// One of the crash reporter's pictures (the bitmap resources CRI...): 32-bit
// with premultiplied alpha, drawn with AlphaBlend. A picture that the
// executable does not hold is empty and draws nothing.
#pragma once
#include <windows.h>

#include "win32/handles.h"

namespace crashrep::box {

class Glyph {
public:
    Glyph() = default;
    // From the executable's resources; empty when there is none of that name.
    static Glyph Load(const wchar_t* resourceName);

    explicit operator bool() const { return static_cast<bool>(bitmap_); }
    SIZE Size() const { return size_; }  // as stored; {0, 0} when empty
    // Stretched to the rectangle; `opacity` 255 is opaque.
    void Draw(HDC dc, const RECT& to, BYTE opacity = 255) const;

private:
    win32::unique_hbitmap bitmap_;
    SIZE size_{};
    bool alpha_ = false;
};

}  // namespace crashrep::box
