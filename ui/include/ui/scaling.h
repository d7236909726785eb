// Integer arithmetic of form scaling: multiply, divide, round to nearest
// (halves away from zero), as MulDiv does; the host tests use it too.
#pragma once
#include <cstdint>

namespace ui {

constexpr int MulDivRound(int value, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (product < 0 ? -product : product) + half;
    const std::int64_t quotient = magnitude / (denominator < 0 ? -denominator : denominator);
    return static_cast<int>(negative ? -quotient : quotient);
}

// A rectangle given by its edges, scaled edge by edge so neighbours stay flush.
struct Bounds {
    int left, top, width, height;
    constexpr bool operator==(const Bounds&) const = default;
};

constexpr Bounds ScaleBounds(Bounds b, int numerator, int denominator) {
    const int left = MulDivRound(b.left, numerator, denominator);
    const int top = MulDivRound(b.top, numerator, denominator);
    const int right = MulDivRound(b.left + b.width, numerator, denominator);
    const int bottom = MulDivRound(b.top + b.height, numerator, denominator);
    return {left, top, right - left, bottom - top};
}

// A font height in pixels scaled through its point size, as the form loader
// does for fonts that are not the form's own.
constexpr int ScaleFontHeight(int height, int pixelsPerInch, int numerator, int denominator) {
    const int size = -MulDivRound(height, 72, pixelsPerInch);
    const int scaled = MulDivRound(size, numerator, denominator);
    return -MulDivRound(scaled, pixelsPerInch, 72);
}

}  // namespace ui
