/*
 * Converts between a double and the 10 little-endian bytes of an extended float: 64 mantissa bits
 * with an explicit integer bit, then 15 exponent bits and the sign. Both directions work on
 * integers and powers of two, so widening a double is exact, while narrowing rounds to what a
 * double can hold.
 */
#include "extended.h"

#include <cmath>
#include <limits>

namespace formstream::detail {

namespace {
constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;

ExtendedBytes Pack(bool negative, std::uint16_t exponent, std::uint64_t mantissa) {
    ExtendedBytes b{};
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    std::uint16_t top = exponent | (negative ? 0x8000 : 0);
    b[8] = static_cast<std::uint8_t>(top);
    b[9] = static_cast<std::uint8_t>(top >> 8);
    return b;
}
}  // namespace

ExtendedBytes ExtendedFromDouble(double v) {
    bool negative = std::signbit(v);
    if (std::isnan(v)) return Pack(negative, kMaxExponent, 0xC000000000000000ull);
    if (std::isinf(v)) return Pack(negative, kMaxExponent, 0x8000000000000000ull);
    if (v == 0) return Pack(negative, 0, 0);
    int e = 0;
    double f = std::frexp(std::fabs(v), &e);  // f in [0.5, 1), exact for subnormals too
    // f has at most 53 significant bits, so f * 2^64 is an exact integer in [2^63, 2^64).
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 64));
    // The exponent drops by one because frexp yields [0.5, 1) while the format counts from [1, 2).
    // For 1.0, f is 0.5 and e is 1, giving mantissa 2^63 and exponent 16383.
    return Pack(negative, static_cast<std::uint16_t>(e - 1 + kBias), mantissa);
}

double DoubleFromExtended(const ExtendedBytes& b) {
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i) mantissa |= std::uint64_t{b[i]} << (8 * i);
    std::uint16_t top = static_cast<std::uint16_t>(b[8] | (b[9] << 8));
    bool negative = (top & 0x8000) != 0;
    int exponent = top & 0x7FFF;
    double result;
    if (exponent == kMaxExponent) {
        // The shift discards the explicit integer bit, so only the fraction decides between
        // infinity and NaN.
        result = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::quiet_NaN();
    } else {
        // Exponent 0 is the denormal range, whose scale equals that of exponent 1.
        int scale = (exponent == 0 ? 1 : exponent) - kBias - 63;
        // The mantissa counts units of 2^-63: 1.0 is 2^63 scaled by -63. Values too large for a
        // double become infinity.
        result = std::ldexp(static_cast<double>(mantissa), scale);
    }
    return negative ? -result : result;
}

}  // namespace formstream::detail
