/*
 * Keeps a picture's encoded bytes and reads its size from the PNG header without decoding the
 * image.
 */
#include "glow/picture.h"

#include <algorithm>
#include <array>

namespace glow {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    // Widening each byte before the shift keeps a high first byte out of the sign bit of an int.
    // Bytes 00 00 01 00 give 256.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
           (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

}  // namespace

PngSize ParsePngSize(std::span<const std::uint8_t> bytes) {
    // Signature, then the first chunk: length 13, type "IHDR", width, height.
    constexpr std::size_t kNeeded = 8 + 4 + 4 + 8;
    // The length test must come first, since the later reads reach up to byte 24.
    if (bytes.size() < kNeeded || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return {};
    const std::uint8_t* chunk = bytes.data() + 8;
    if (BigEndian32(chunk) != 13 || !std::equal(chunk + 4, chunk + 8, "IHDR")) return {};
    const std::uint32_t w = BigEndian32(chunk + 8);
    const std::uint32_t h = BigEndian32(chunk + 12);
    // The format caps both at 2^31 - 1; zero is invalid.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}

bool TGlowPicture::SetData(std::span<const std::uint8_t> bytes) {
    // The bytes are stored even if no size can be parsed from them; the return value tells the two
    // cases apart.
    data_.assign(bytes.begin(), bytes.end());
    const PngSize size = ParsePngSize(bytes);
    width_ = size.width;
    height_ = size.height;
    return !Empty();
}

}  // namespace glow
