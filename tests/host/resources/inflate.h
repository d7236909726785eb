#pragma once
// A test-side zlib reader for the block kinds our writer uses (stored and
// fixed Huffman); it checks the header and the Adler-32 sum.
#include <cstdint>
#include <vector>

namespace tarnwick::test {

using Bytes = std::vector<std::uint8_t>;

Bytes zlib_inflate(const Bytes& stream);  // throws std::runtime_error on bad input

}  // namespace tarnwick::test
