/*
 * Encrypts and decrypts symbol data by XOR with a keystream derived from the key. Applying it
 * twice with the same key gives the data back, so one function serves both directions.
 */
#include "crashrep/symbol_cipher.h"

#include <zlib.h>

#include <stdexcept>

namespace crashrep {

namespace {

std::uint32_t Crc32(std::uint32_t seed, std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(seed, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace

std::uint64_t KeystreamBlock(std::uint64_t key, std::uint64_t n) {
    // This is the splitmix64 mixer applied to a counter, so block n is computed directly without
    // the blocks before it.
    std::uint64_t z = key + (n + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<std::uint8_t> ApplySymbolCipher(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key) {
    if (key.empty()) throw std::invalid_argument("symbol cipher: empty key");
    const std::uint32_t high = Crc32(0, key);
    // The second checksum is seeded with the first, so the two halves of the 64-bit key differ in
    // how they are formed.
    const std::uint64_t k = std::uint64_t{high} << 32 | Crc32(high, key);
    std::vector<std::uint8_t> out(data.begin(), data.end());
    std::uint64_t block = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % 8 == 0) block = KeystreamBlock(k, i / 8);
        // The low byte of a block is used first: byte 10 takes block 1 shifted by 16. The result
        // does not depend on the machine's byte order.
        out[i] ^= static_cast<std::uint8_t>(block >> (8 * (i % 8)));
    }
    return out;
}

}  // namespace crashrep
