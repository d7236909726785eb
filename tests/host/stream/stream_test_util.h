#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formstream/component_stream.h"

namespace stream_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes B(std::initializer_list<int> v) {
    Bytes b;
    for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
    return b;
}

inline Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes Chars(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A root "T" with no name holding the one property "P": the stream around a value.
inline const Bytes kPrefix = Chars(std::string("TPF0\x01T\x00\x01P", 9));
inline const Bytes kSuffix = B({0, 0});

inline formstream::Component Holding(formstream::Value v) {
    formstream::Component c;
    c.className = "T";
    c.properties.push_back({"P", std::move(v)});
    return c;
}

}  // namespace stream_test
