// The 10-byte extended float of the stream, converted without relying on the
// compiler's long double (its size differs between the host and Windows targets).
#pragma once
#include <array>
#include <cstdint>

namespace formstream::detail {

using ExtendedBytes = std::array<std::uint8_t, 10>;

ExtendedBytes ExtendedFromDouble(double v);
double DoubleFromExtended(const ExtendedBytes& b);

}  // namespace formstream::detail

namespace formstream {
struct Value;
namespace detail {
ExtendedBytes EffectiveExtended(const Value& v);
}
}  // namespace formstream
