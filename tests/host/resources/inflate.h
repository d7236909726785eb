// The zlib streams the tools write, inflated by zlib itself.
#pragma once
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace tarnwick::test {

using Bytes = std::vector<std::uint8_t>;

// Failures are reported to the running test and not thrown, so the caller gets whatever was
// inflated up to that point.
inline std::vector<std::uint8_t> zlib_inflate(const std::vector<std::uint8_t>& stream) {
    z_stream z{};
    std::vector<std::uint8_t> out;
    if (inflateInit(&z) != Z_OK) {
        ADD_FAILURE() << "zlib does not start";
        return out;
    }
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int status = Z_OK;
    std::uint8_t chunk[16384];
    // Output is taken in pieces of up to 16384 bytes. A cut stream also ends the loop: with no
    // input left zlib makes no progress and returns Z_BUF_ERROR, which the check below reports.
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    EXPECT_EQ(status, Z_STREAM_END) << "the stream does not inflate";
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the stream's end";
    inflateEnd(&z);
    return out;
}

}  // namespace tarnwick::test
