#include "face_border.h"

#include <algorithm>
#include <cmath>

namespace glow {
namespace {

constexpr int kSamples = 8;  // a side: 64 samples a pixel
constexpr float kHalfPen = 0.5f;

// Distance from (x, y) to the top-left part of the outline: the arc about
// (r, r), the top edge (y = 0) right of it, the left edge (x = 0) below it.
float OutlineDistance(float x, float y, float r) {
    if (x <= r && y <= r) return std::fabs(std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) - r);
    if (y <= r) return std::fabs(y);
    if (x <= r) return std::fabs(x);
    return std::min(x, y);
}

// Pen coverage, 0 .. 1, of pixel (x, y) by the top-left part of the outline.
float Coverage(int x, int y, int r) {
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const float px = x - 0.5f + (sx + 0.5f) / kSamples, py = y - 0.5f + (sy + 0.5f) / kSamples;
            if (OutlineDistance(px, py, float(r)) < kHalfPen) ++inside;
        }
    return float(inside) / (kSamples * kSamples);
}

std::uint32_t Over(std::uint32_t pixel, TColor colour, float coverage) {
    const auto channel = [&](int shift, std::uint8_t pen) {
        const float under = float((pixel >> shift) & 0xFF);
        return static_cast<std::uint32_t>(under + (pen - under) * coverage + 0.5f) << shift;
    };
    return channel(16, Red(colour)) | channel(8, Green(colour)) | channel(0, Blue(colour));
}

}  // namespace

void DrawBorder(std::uint32_t* pixels, int W, int H, TColor colour, int radius) {
    if (W <= 0 || H <= 0) return;
    // Corner blocks of n x n pixels, each a mirror image of the top-left one;
    // between them the straight runs cover their pixels fully.
    const int n = std::min({radius + 1, W / 2, H / 2});
    const std::uint32_t pen = Over(0, colour, 1.0f);
    std::fill(pixels + n, pixels + W - n, pen);
    std::fill(pixels + std::size_t(H - 1) * W + n, pixels + std::size_t(H - 1) * W + W - n, pen);
    for (int y = n; y < H - n; ++y) pixels[std::size_t(y) * W] = pixels[std::size_t(y) * W + W - 1] = pen;

    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float c = Coverage(x, y, radius);
            std::uint32_t* top = pixels + std::size_t(y) * W;
            std::uint32_t* bottom = pixels + std::size_t(H - 1 - y) * W;
            for (std::uint32_t* p : {top + x, top + W - 1 - x, bottom + x, bottom + W - 1 - x}) *p = Over(*p, colour, c);
        }
}

}  // namespace glow
