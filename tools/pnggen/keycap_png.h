#pragma once
#include <cstddef>
#include <optional>

#include "deflate.h"

namespace tarnwick::png {

// The form keeps the picture as a file of exactly this many bytes.
constexpr std::size_t kKeycapFileSize = 2220;

// The toggle button's key-cap picture as a PNG file of kKeycapFileSize
// bytes, or nothing if the drawing cannot be stored in that size.
std::optional<Bytes> keycap_png();

}  // namespace tarnwick::png
