// A PNG file's bytes read back through WIC, as a mail program's viewer would:
// its pixel format, its palette's size and its pixels.
#pragma once
#include <windows.h>
#include <wincodec.h>

#include <optional>
#include <string_view>

#include "e2e/capture.h"

namespace e2e {

struct decoded_png {
    WICPixelFormatGUID format{};
    UINT palette_colours = 0;  // 0 when the file has no palette
    image picture;             // 0x00RRGGBB
};

// Nothing when WIC cannot decode the bytes.
std::optional<decoded_png> decode_png(std::string_view bytes);

}  // namespace e2e
