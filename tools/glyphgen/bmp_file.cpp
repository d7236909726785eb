/*
 * Serialises a canvas into BMP bytes held in memory: two headers written field by field, then the
 * pixels from the bottom row up. The headers' sizes are worked out before any byte is written, so
 * the order of the le() calls is the file layout itself.
 */
#include "bmp_file.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::glyph {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14, kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dpi

// Appends the low byte first whatever the host's byte order: le(out, 54, 4) gives 54, 0, 0, 0.
void le(art::Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

art::Bytes bmp_file(const art::Canvas& canvas) {
    const auto w = static_cast<std::uint32_t>(canvas.width()), h = static_cast<std::uint32_t>(canvas.height());
    // A 16 by 16 canvas has 1024 pixel bytes from offset 54, 1078 in total. At four bytes a pixel,
    // rows need no padding.
    const std::uint32_t pixels = w * h * 4, offset = kFileHeaderSize + kInfoHeaderSize;
    art::Bytes out;
    out.reserve(offset + pixels);
    out.push_back('B');
    out.push_back('M');
    le(out, offset + pixels, 4);
    le(out, 0, 4);  // reserved
    le(out, offset, 4);
    le(out, kInfoHeaderSize, 4);
    le(out, w, 4);
    le(out, h, 4);  // positive: bottom-up
    le(out, 1, 2);  // planes
    le(out, 32, 2);
    le(out, 0, 4);  // BI_RGB
    le(out, pixels, 4);
    le(out, kPixelsPerMetre, 4);
    le(out, kPixelsPerMetre, 4);
    le(out, 0, 4);  // colours used
    le(out, 0, 4);  // colours important
    for (int y = canvas.height(); y-- > 0;) {
        for (int x = 0; x < canvas.width(); ++x) {
            const art::Colour c = canvas.at(x, y);
            const std::uint8_t a = byte(c.a);
            // Premultiplied from the 8-bit alpha, so no channel exceeds it.
            const auto pm = [&](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * a)); };
            // With alpha 0.5 stored as 128, a channel of 1.0 becomes 128 and one of 0.22 becomes
            // 28.
            out.insert(out.end(), {pm(c.b), pm(c.g), pm(c.r), a});
        }
    }
    return out;
}

}  // namespace tarnwick::glyph
