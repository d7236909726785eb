// Reading a capture: the colour of a pixel and where the pixels of one kind ("ink") lie.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "e2e/capture.h"

namespace e2e {

inline int red(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
inline int green(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
inline int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
inline int alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
// Perceived brightness, 0 (black) to 255 (white).
inline int luma(std::uint32_t p) { return (299 * red(p) + 587 * green(p) + 114 * blue(p)) / 1000; }
// The largest difference between two pixels' channels.
int colour_distance(std::uint32_t a, std::uint32_t b);

using pixel_test = std::function<bool(std::uint32_t)>;

// The smallest rectangle holding every pixel that passes; nothing when none does.
std::optional<RECT> bounds_of(const image& picture, const pixel_test& ink);
// How many pixels pass.
int count_of(const image& picture, const pixel_test& ink);
// The runs of rows that hold a passing pixel, top to bottom, as first and last row.
std::vector<std::pair<int, int>> row_bands(const image& picture, const pixel_test& ink);
// The length of the longest run of passing pixels in row y.
int longest_run(const image& picture, int y, const pixel_test& ink);

}  // namespace e2e
