// Decodes the common kinds of PNG file straight into GDI+'s 32bppPARGB layout,
// much faster than GDI+'s own decoder under Wine.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace glow {

struct PngPixels {
    int width = 0, height = 0;
    // 0xAARRGGBB with the colour premultiplied by the alpha, top row first.
    std::vector<std::uint32_t> argb;
};

enum class PngResult {
    Decoded,
    Unsupported,  // a valid kind this decoder leaves to GDI+
    Broken,       // damaged, cut short, or failing a checksum
};

// Decodes 8 bits a sample, grey, grey and alpha, RGB or RGBA, not
// interlaced, without a transparent-colour chunk; the gamma and density
// chunks are not applied.
PngResult DecodePng(std::span<const std::uint8_t> bytes, PngPixels& out);

}  // namespace glow
