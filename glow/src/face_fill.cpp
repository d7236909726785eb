#include "face_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace glow {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Channels {
    float r, g, b;
};

Channels Of(TColor c) { return {float(Red(c)), float(Green(c)), float(Blue(c))}; }

// The colour at `t` of the way from `from` to `to`, as a pixel.
std::uint32_t Mix(const Channels& from, const Channels& to, float t) {
    const auto channel = [t](float a, float b) { return static_cast<std::uint32_t>(a + (b - a) * t + 0.5f); };
    return (channel(from.r, to.r) << 16) | (channel(from.g, to.g) << 8) | channel(from.b, to.b);
}

// One part of the face, rows top .. top + height - 1. The upper part's
// outer edge is the face's top edge, the lower part's its bottom edge.
struct Part {
    int top, height;
    TGlowGradient kind;
    TColor base, to;
    bool upper;
};

// Vertical, between the centres of the part's first and last rows: the upper
// part from its base colour to its To colour, the lower part the other way.
void FillLinear(std::uint32_t* pixels, int W, const Part& p) {
    const Channels first = Of(p.upper ? p.base : p.to), last = Of(p.upper ? p.to : p.base);
    for (int i = 0; i < p.height; ++i) {
        const float t = p.height > 1 ? float(i) / float(p.height - 1) : 0.0f;
        std::fill_n(pixels + std::size_t(p.top + i) * W, W, Mix(first, last, t));
    }
}

// The glow: an ellipse centred on the middle of the part's outer edge that
// reaches the face's sides and the part's inner edge, in the To colour at its
// centre and shading linearly to the base colour at its rim; the base colour
// beyond. Each row is symmetric about the middle.
void FillRadial(std::uint32_t* pixels, int W, const Part& p) {
    const float cx = (W - 1) / 2.0f, rx = W / 2.0f, ry = float(p.height);
    const float edgeY = float(p.upper ? p.top : p.top + p.height) - 0.5f;
    // The colours along the way from the centre to the rim, finer than a
    // channel step.
    constexpr int kSteps = 1024;
    const Channels centre = Of(p.to), rim = Of(p.base);
    std::vector<std::uint32_t> ramp(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) ramp[i] = Mix(centre, rim, float(i) / kSteps);
    const int half = (W + 1) / 2;
    std::vector<float> dx2(half);
    for (int x = 0; x < half; ++x) dx2[x] = ((x - cx) / rx) * ((x - cx) / rx);
    for (int i = 0; i < p.height; ++i) {
        const int y = p.top + i;
        const float dy = (y - edgeY) / ry, dy2 = dy * dy;
        std::uint32_t* row = pixels + std::size_t(y) * W;
        for (int x = 0; x < half; ++x) {
            const float s = std::min(1.0f, dx2[x] + dy2);
            row[x] = row[W - 1 - x] = ramp[static_cast<int>(std::sqrt(s) * kSteps + 0.5f)];
        }
    }
}

void FillPart(std::uint32_t* pixels, int W, const Part& p) {
    if (p.height <= 0) return;
    if (p.kind == TGlowGradient::ggVertical)
        FillLinear(pixels, W, p);
    else
        FillRadial(pixels, W, p);
}

void WhiteCorners(std::uint32_t* pixels, int W, int H, int r) {
    const int n = std::min({r, W / 2, H / 2});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int dx = r - x, dy = r - y;  // from the centre of the corner's arc
            if (dx * dx + dy * dy <= r * r) continue;
            std::uint32_t* top = pixels + std::size_t(y) * W;
            std::uint32_t* bottom = pixels + std::size_t(H - 1 - y) * W;
            top[x] = top[W - 1 - x] = bottom[x] = bottom[W - 1 - x] = kWhite;
        }
}

}  // namespace

void FillFace(std::uint32_t* pixels, int W, int H, const FaceColors& colors, int radius) {
    if (W <= 0 || H <= 0) return;
    const int half = H / 2;
    const int upper = H - half;
    FillPart(pixels, W, {0, upper, colors.upperKind, colors.upper, colors.upperTo, true});
    FillPart(pixels, W, {upper, half, colors.lowerKind, colors.lower, colors.lowerTo, false});
    WhiteCorners(pixels, W, H, radius);
}

}  // namespace glow
