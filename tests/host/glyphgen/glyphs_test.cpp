/*
 * Draws the glyphs of the crash reporter's set and checks their names, order, sizes and coverage,
 * then checks the bitmap writer byte by byte. The two tests share no state: the first takes its
 * canvases from the glyph list, the second paints a 3 x 2 canvas whose pixels differ enough to
 * show a swapped row, column or channel.
 */
#include <gtest/gtest.h>

#include <set>

#include "bmp_file.h"
#include "glyph_art.h"

namespace tarnwick::glyph {
namespace {

// Reads n bytes, least significant first, by starting at the last one: 54, 0, 0, 0 gives 54.
std::uint32_t Le(const art::Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n; i-- > 0;) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

TEST(Glyphs, TheCrashReportersSetEachDrawnAtItsSize) {
    const std::vector<std::pair<std::string, int>> expected{
        {"CRISEND", 16}, {"CRISAVE", 16}, {"CRIPRINT", 16}, {"CRISHOW", 16}, {"CRICONTINUE", 16},
        {"CRIRESTART", 16}, {"CRICLOSE", 16}, {"CRICANTCONTINUE", 16}, {"CRIBIG", 32}, {"CRIPLWAIT", 32},
        {"CRISEND32", 32}};
    std::vector<std::pair<std::string, int>> found;
    for (const Glyph& g : glyphs()) {
        found.emplace_back(g.name, g.size);
        const art::Canvas c = g.draw(g.size);
        ASSERT_EQ(c.width(), g.size);
        ASSERT_EQ(c.height(), g.size);
        // Something drawn, with a transparent surround: corners stay clear.
        int opaque = 0;
        for (int y = 0; y < g.size; ++y)
            for (int x = 0; x < g.size; ++x) opaque += c.at(x, y).a > 0.99;
        // More than an eighth must be opaque: over 32 pixels at size 16, over 128 at size 32.
        EXPECT_GT(opaque, g.size * g.size / 8) << g.name;
        EXPECT_EQ(c.at(0, 0).a, 0.0) << g.name;
    }
    EXPECT_EQ(found, expected);
}

TEST(BmpFile, ThirtyTwoBitsBottomUpWithColourPremultipliedByAlpha) {
    art::Canvas c(3, 2);
    c.fill(art::rect(0, 0, 1, 1), art::solid({1.0, 0.5, 0.0, 0.5}));  // top left: orange at half
    c.fill(art::rect(2, 1, 3, 2), art::solid({0.0, 0.0, 1.0, 1.0}));  // bottom right: blue
    const art::Bytes b = bmp_file(c);
    ASSERT_EQ(b.size(), 14u + 40u + 3 * 2 * 4);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le(b, 2, 4), b.size());
    EXPECT_EQ(Le(b, 10, 4), 54u);  // pixels after the two headers
    EXPECT_EQ(Le(b, 14, 4), 40u);
    EXPECT_EQ(Le(b, 18, 4), 3u);
    EXPECT_EQ(Le(b, 22, 4), 2u);  // positive height: the last row first
    EXPECT_EQ(Le(b, 26, 2), 1u);
    EXPECT_EQ(Le(b, 28, 2), 32u);
    EXPECT_EQ(Le(b, 30, 4), 0u);  // BI_RGB
    EXPECT_EQ(Le(b, 34, 4), 24u);
    const auto pixel = [&](int x, int row) {
        // Row 0 is the bottom row. Three 4-byte pixels make 12 bytes, already a multiple of four,
        // so rows need no padding: pixel(0, 1) starts at 54 + 12 = 66.
        const std::size_t at = 54 + (static_cast<std::size_t>(row) * 3 + x) * 4;
        return art::Bytes(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    };
    EXPECT_EQ(pixel(2, 0), (art::Bytes{255, 0, 0, 255}));  // bottom right, blue-green-red-alpha
    // Half alpha scales the colour: red 1.0 * 0.5 * 255 = 127.5 is stored as 128, green 0.5 * 0.5
    // * 255 = 63.75 as 64.
    EXPECT_EQ(pixel(0, 1), (art::Bytes{0, 64, 128, 128}));  // top left, premultiplied
    EXPECT_EQ(pixel(1, 1), (art::Bytes{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tarnwick::glyph
