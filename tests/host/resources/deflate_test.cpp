// Our zlib streams inflate to their input, also when made to an exact size.
#include <gtest/gtest.h>

#include "deflate.h"
#include "inflate.h"

namespace {

using tarnwick::png::Bytes;

Bytes sample(const std::string& kind, std::size_t n) {
    Bytes b(n);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        if (kind == "noise") b[i] = static_cast<std::uint8_t>(seed >> 16);
        if (kind == "runs") b[i] = static_cast<std::uint8_t>(i / 300);
        if (kind == "text") b[i] = static_cast<std::uint8_t>("the quick brown fox "[i % 20] + (seed >> 30));
    }
    return b;
}

TEST(Deflate, RoundTripsAndHitsAnExactSize) {
    struct Case {
        std::string kind;
        std::size_t length;
        bool sized;  // compressible and long enough to be split in many places
    };
    for (const Case& c : {Case{"runs", 0, false}, Case{"runs", 1, false}, Case{"noise", 3000, false},
                          Case{"runs", 20000, true}, Case{"text", 9000, true}, Case{"runs", 70000, true}}) {
        SCOPED_TRACE(c.kind + " " + std::to_string(c.length));
        const Bytes data = sample(c.kind, c.length);
        const Bytes compact = tarnwick::png::zlib_compress(data);
        EXPECT_EQ(tarnwick::test::zlib_inflate(compact), data);
        if (!c.sized) continue;
        // Each size leaves room for a stored block's header.
        for (std::size_t extra : {8u, 9u, 10u, 100u, 500u}) {
            const auto sized = tarnwick::png::zlib_compress_to_size(data, compact.size() + extra);
            ASSERT_TRUE(sized) << "extra " << extra;
            EXPECT_EQ(sized->size(), compact.size() + extra);
            EXPECT_EQ(tarnwick::test::zlib_inflate(*sized), data);
        }
    }
    EXPECT_FALSE(tarnwick::png::zlib_compress_to_size(sample("noise", 100), 20));
}

}  // namespace
