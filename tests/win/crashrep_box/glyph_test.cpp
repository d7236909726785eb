// The crash reporter's pictures: found by name, drawn through their alpha, and
// nothing at all when the executable lacks one.
#include "glyph.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace crashrep::box {
namespace {

// A 32 x 32 white canvas.
struct Canvas {
    // A memory DC, so that drawing lands in the bitmap selected into it and needs no window or
    // screen.
    win32::unique_hdc dc{::CreateCompatibleDC(nullptr)};
    // Points straight into the DIB section's memory, which belongs to `bitmap`, so it is valid
    // only while that lives.
    std::uint32_t* bits = nullptr;
    win32::unique_hbitmap bitmap;
    Canvas() {
        BITMAPINFO bi{};
        // The negative height makes row 0 the top one in memory, which `at` relies on when it
        // indexes y * 32 + x.
        bi.bmiHeader = {sizeof bi.bmiHeader, 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap.reset(::CreateDIBSection(dc.get(), &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0));
        ::SelectObject(dc.get(), bitmap.get());
        for (int i = 0; i < 32 * 32; ++i) bits[i] = 0xFFFFFF;
    }
    // GDI may batch its drawing, so the flush has to come before the memory is read; the mask
    // drops the fourth byte, which is no colour.
    std::uint32_t at(int x, int y) const {
        ::GdiFlush();
        return bits[y * 32 + x] & 0xFFFFFF;
    }
};

TEST(Glyph, AMissingPictureIsEmptyAndDrawsNothing) {
    const Glyph none = Glyph::Load(L"CRINOSUCHPICTURE");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Size().cx, 0);
    Canvas canvas;
    none.Draw(canvas.dc.get(), {0, 0, 32, 32});
    EXPECT_EQ(canvas.at(16, 16), 0xFFFFFFu);
}

TEST(Glyph, APictureIsDrawnThroughItsAlpha) {
    const Glyph send = Glyph::Load(L"CRISEND");
    ASSERT_TRUE(send);
    EXPECT_EQ(send.Size().cx, 16);
    EXPECT_EQ(send.Size().cy, 16);
    Canvas canvas;
    // A 16 x 16 place for a 16 x 16 picture, so nothing is scaled: canvas (16, 16) is the
    // picture's (8, 8), and canvas (8, 8) its corner (0, 0).
    send.Draw(canvas.dc.get(), {8, 8, 24, 24});
    EXPECT_EQ(canvas.at(16, 16), 0x2060C0u) << "the disc, opaque";
    EXPECT_EQ(canvas.at(8, 8), 0xFFFFFFu) << "its clear corner lets the canvas through";
    EXPECT_EQ(canvas.at(4, 16), 0xFFFFFFu) << "nothing outside its place";
}

}  // namespace
}  // namespace crashrep::box
