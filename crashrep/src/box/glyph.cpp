/*
 * Loads a bitmap resource together with its size and depth, which Draw later uses to stretch and
 * blend it.
 */
#include "glyph.h"

namespace crashrep::box {

Glyph Glyph::Load(const wchar_t* resourceName) {
    Glyph glyph;
    // A DIB section keeps the alpha bytes that a device bitmap would drop.
    glyph.bitmap_.reset(static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), resourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP info{};
    if (!glyph.bitmap_ || !::GetObjectW(glyph.bitmap_.get(), sizeof info, &info)) return {};
    // A negative height marks a top-down bitmap: -32 is stored as 32.
    glyph.size_ = {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
    // Only 32-bit pixels have room for alpha; others are blended by `opacity` alone.
    glyph.alpha_ = info.bmBitsPixel == 32;
    return glyph;
}

void Glyph::Draw(HDC dc, const RECT& to, BYTE opacity) const {
    if (!bitmap_) return;
    win32::unique_hdc memory(::CreateCompatibleDC(dc));
    if (!memory) return;
    // Declared after the memory DC, so it is undone before that DC is deleted.
    win32::select_object keep(memory.get(), bitmap_.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, static_cast<BYTE>(alpha_ ? AC_SRC_ALPHA : 0)};
    ::AlphaBlend(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, memory.get(), 0, 0, size_.cx, size_.cy,
                 blend);
}

}  // namespace crashrep::box
