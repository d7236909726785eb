// The key-cap picture is the 65 x 43 grey RGBA PNG the toggle button
// expects, with its ancillary chunks, and decodes to the pixels drawn.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>

#include "keycap_art.h"
#include "keycap_png.h"

namespace {

using tarnwick::art::Bytes;

// Reads a big-endian number, as PNG stores them: 0, 0, 0, 65 gives 65.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

struct Chunk {
    std::string type;
    Bytes body;
};

// Splits the file after its 8-byte signature. Each chunk takes 12 bytes besides its body: length,
// type and CRC, four each.
std::vector<Chunk> chunks(const Bytes& file) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), signature);
    std::vector<Chunk> out;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t n = be32(file, at);
        EXPECT_LE(at + 12 + n, file.size());
        // The CRC covers the type and the body but not the length, hence n + 4 bytes starting at
        // the type.
        EXPECT_EQ(crc32(0, file.data() + at + 4, static_cast<uInt>(n + 4)), be32(file, at + 8 + n)) << "chunk at " << at;
        out.push_back({std::string(file.begin() + at + 4, file.begin() + at + 8),
                       Bytes(file.begin() + at + 8, file.begin() + at + 8 + n)});
        at += 12 + n;
    }
    return out;
}

// The file's pixels as 8-bit RGBA, decoded by libpng.
Bytes decode(const Bytes& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        ADD_FAILURE() << "libpng: " << image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    // The size depends on the format set just before: 65 * 43 * 4 = 11180 bytes for RGBA. The row
    // stride of 0 below asks for rows without gaps.
    Bytes px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) {
        ADD_FAILURE() << "libpng: " << image.message;
        return {};
    }
    EXPECT_EQ(image.width, 65u);
    EXPECT_EQ(image.height, 43u);
    return px;
}

TEST(KeycapPng, FileHasTheChunksTheFormStores) {
    const auto file = tarnwick::png::keycap_png();
    const auto list = chunks(file);
    std::vector<std::string> names;
    for (const auto& c : list) names.push_back(c.type);
    EXPECT_EQ(names, (std::vector<std::string>{"IHDR", "gAMA", "pHYs", "tIME", "IDAT", "IEND"}));
    ASSERT_EQ(list.size(), 6u);
    // Width 65, height 43, 8 bits per channel, colour type 6 (RGBA), then the default compression,
    // filter and no interlacing.
    EXPECT_EQ(list[0].body, (Bytes{0, 0, 0, 65, 0, 0, 0, 43, 8, 6, 0, 0, 0}));
    // Gamma is stored times 100000: 1 / 2.2 gives 45455.
    EXPECT_EQ(be32(list[1].body, 0), 45455u);
    ASSERT_EQ(list[2].body.size(), 9u);
    // The unit byte follows two 4-byte densities, so it is byte 8.
    EXPECT_EQ(list[2].body[8], 1) << "density in pixels per metre";
    EXPECT_EQ(list[3].body.size(), 7u);
}

TEST(KeycapPng, DecodesToThePixelsDrawn) {
    const Bytes px = decode(tarnwick::png::keycap_png());
    // Exact equality, so neither the filtering nor the compression may change a single channel.
    EXPECT_EQ(px, tarnwick::art::to_rgba8(tarnwick::png::draw_keycap()).pixels);
}

TEST(KeycapPng, PixelsAreAGreyKeyCapWithClearCorners) {
    const Bytes px = decode(tarnwick::png::keycap_png());
    ASSERT_EQ(px.size(), 65u * 43 * 4);
    // Alpha is the fourth byte of a pixel: the centre (32, 21) is pixel 21 * 65 + 32 = 1397, with
    // its alpha at byte 5591.
    auto alpha = [&](int x, int y) { return px[(y * 65 + x) * 4 + 3]; };
    for (auto [x, y] : {std::pair{0, 0}, {64, 0}, {0, 42}, {64, 42}}) EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
    EXPECT_EQ(alpha(32, 21), 255);
    int partial = 0, dark = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        EXPECT_TRUE(px[i] == px[i + 1] && px[i + 1] == px[i + 2]) << "pixel " << i / 4 << " is not grey";
        if (px[i + 3] > 0 && px[i + 3] < 255) ++partial;
        // Partly transparent pixels are left out, so dark edge pixels do not count as lettering.
        if (px[i + 3] == 255 && px[i] < 100) ++dark;  // the lettering
    }
    EXPECT_GT(partial, 20) << "rounded edges are partly transparent";
    EXPECT_GT(dark, 50);
    // Light grey on the key's face.
    EXPECT_GT(px[(21 * 65 + 50) * 4], 200);
}

}  // namespace
