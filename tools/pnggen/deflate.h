#pragma once
// zlib streams written with our own deflate: LZ77 with the fixed Huffman
// codes, optionally followed by a stored block so the stream can be made to
// come out at an exact length.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick::png {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t adler32(const Bytes& data);

// The most compact stream this encoder makes.
Bytes zlib_compress(const Bytes& data);

// A stream of exactly `size` bytes, or nothing when no split between the
// compressed head and the stored tail gives that length (sizes less than a
// stored block's overhead above the smallest are often out of reach).
std::optional<Bytes> zlib_compress_to_size(const Bytes& data, std::size_t size);

}  // namespace tarnwick::png
