// Off-screen renderings of the glow face, and test pictures, for the glow
// tests and the benchmark.
#pragma once
#include <string_view>

#include "glow/caption.h"
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "glow/color.h"
#include "glow/picture.h"
#include "win32/handles.h"

namespace glow::test {

// A 32-bit top-down DIB selected into a memory DC.
class Canvas {
public:
    Canvas(int w, int h);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    HDC dc() const { return dc_.get(); }
    int width() const { return w_; }
    int height() const { return h_; }
    TColor Pixel(int x, int y) const;  // red in the low byte
    // The pixels as a PNG file (GDI+ must be running).
    std::vector<std::uint8_t> EncodePng() const;

private:
    int w_, h_;
    std::uint32_t* bits_ = nullptr;  // owned by bitmap_
    win32::unique_hdc dc_;
    win32::unique_hbitmap bitmap_;
    HGDIOBJ old_ = nullptr;
};

// A PNG of w x h pixels; argb(x, y) gives 0xAARRGGBB. The file declares
// `dpi` pixels per inch.
std::vector<std::uint8_t> MakePng(int w, int h, const std::function<std::uint32_t(int, int)>& argb,
                                  float dpi = 96);

// A key-cap-like test picture: 65 x 43 grey (100, 100, 100), its four
// corners fully transparent, a half-transparent red pixel at (32, 21);
// declared at 300 dpi.
// The button's caption as the form stores it: Tahoma, 16 pixels, replaced by the system face.
CaptionSpec ButtonCaption(std::wstring_view text = L"Click Here To Disable Caps Lock");

std::vector<std::uint8_t> MakeTestKeycap();
TGlowPicture MakeTestKeycapPicture();

bool WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::wstring& path);

}  // namespace glow::test
