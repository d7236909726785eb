// The key-cap picture decodes to the 65 x 43 grey RGBA image the toggle
// button expects, in a file of the size the form stores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "inflate.h"
#include "keycap_png.h"

namespace {

using tarnwick::test::Bytes;

std::uint32_t be32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

std::uint32_t crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

struct Chunk {
    std::string type;
    Bytes body;
};

std::vector<Chunk> chunks(const Bytes& file) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), signature);
    std::vector<Chunk> out;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t n = be32(file, at);
        EXPECT_LE(at + 12 + n, file.size());
        EXPECT_EQ(crc(file.data() + at + 4, n + 4), be32(file, at + 8 + n)) << "chunk at " << at;
        out.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8),
                       Bytes(file.begin() + at + 8, file.begin() + at + 8 + n)});
        at += 12 + n;
    }
    return out;
}

// Undoes the per-row filters of 4-byte pixels.
Bytes unfilter(const Bytes& raw, std::size_t width, std::size_t height) {
    const std::size_t stride = width * 4;
    EXPECT_EQ(raw.size(), height * (stride + 1));
    Bytes px(height * stride);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t type = raw[y * (stride + 1)];
        if (type > 4) {
            ADD_FAILURE() << "row " << y << " has filter " << int{type};
            return {};
        }
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= 4 ? px[y * stride + i - 4] : 0;
            const int b = y > 0 ? px[(y - 1) * stride + i] : 0;
            const int c = i >= 4 && y > 0 ? px[(y - 1) * stride + i - 4] : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int pred[] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            px[y * stride + i] = static_cast<std::uint8_t>(raw[y * (stride + 1) + 1 + i] + pred[type]);
        }
    }
    return px;
}

TEST(KeycapPng, FileHasTheChunksAndSizeTheFormStores) {
    const auto file = tarnwick::png::keycap_png();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 2220u);
    const auto list = chunks(*file);
    std::vector<std::string> names;
    for (const auto& c : list) names.push_back(c.type);
    EXPECT_EQ(names, (std::vector<std::string>{"IHDR", "gAMA", "pHYs", "tIME", "IDAT", "IEND"}));
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].body, (Bytes{0, 0, 0, 65, 0, 0, 0, 43, 8, 6, 0, 0, 0}));
    EXPECT_EQ(be32(list[1].body, 0), 45455u);
    ASSERT_EQ(list[2].body.size(), 9u);
    EXPECT_EQ(list[2].body[8], 1) << "density in pixels per metre";
    EXPECT_EQ(list[3].body.size(), 7u);
}

TEST(KeycapPng, PixelsAreAGreyKeyCapWithClearCorners) {
    const auto file = tarnwick::png::keycap_png();
    ASSERT_TRUE(file);
    const auto list = chunks(*file);
    ASSERT_EQ(list.size(), 6u);
    const Bytes px = unfilter(tarnwick::test::zlib_inflate(list[4].body), 65, 43);
    ASSERT_EQ(px.size(), 65u * 43 * 4);
    auto alpha = [&](int x, int y) { return px[(y * 65 + x) * 4 + 3]; };
    for (auto [x, y] : {std::pair{0, 0}, {64, 0}, {0, 42}, {64, 42}}) EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
    EXPECT_EQ(alpha(32, 21), 255);
    int partial = 0, dark = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        EXPECT_TRUE(px[i] == px[i + 1] && px[i + 1] == px[i + 2]) << "pixel " << i / 4 << " is not grey";
        if (px[i + 3] > 0 && px[i + 3] < 255) ++partial;
        if (px[i + 3] == 255 && px[i] < 100) ++dark;  // the lettering
    }
    EXPECT_GT(partial, 20) << "rounded edges are partly transparent";
    EXPECT_GT(dark, 50);
    // Light grey on the key's face.
    EXPECT_GT(px[(21 * 65 + 50) * 4], 200);
}

}  // namespace
