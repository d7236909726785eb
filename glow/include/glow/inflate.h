// Inflates a zlib stream (deflate data with its header and Adler-32 check).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glow {

// Appends the inflated bytes to `out`. False for a damaged stream, a preset
// dictionary, or more than `limit` bytes of output.
bool ZlibInflate(std::span<const std::uint8_t> in, std::size_t limit, std::vector<std::uint8_t>& out);

}  // namespace glow
