// The zlib streams the tools write, inflated by the program's own inflater.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "glow/inflate.h"

namespace tarnwick::test {

using Bytes = std::vector<std::uint8_t>;

inline std::vector<std::uint8_t> zlib_inflate(const std::vector<std::uint8_t>& stream) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(glow::ZlibInflate(stream, std::size_t{1} << 24, out)) << "the stream does not inflate";
    return out;
}

}  // namespace tarnwick::test
