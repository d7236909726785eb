/*
 * Checks how TGlowPicture and ParsePngSize take a picture's size from the start of a PNG, with no
 * pixels decoded. Header builds the first 33 bytes of such a file, and the tests pass them on
 * whole, cut short or with one byte changed. A header that fails a check gives the size 0 x 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "glow/picture.h"

namespace glow {
namespace {

// Signature and IHDR chunk of a 65 x 43 RGBA picture, then the rest of a file.
std::vector<std::uint8_t> Header(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
    // The CRC bytes are the same for every size, so the valid cases pass only while the parser
    // leaves the CRC unchecked.
    for (std::uint8_t v : {8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}) b.push_back(v);  // depth .. CRC
    return b;
}

TEST(TGlowPicture, KeepsTheBytesAndReadsTheSize) {
    std::vector<std::uint8_t> png = Header(65, 43);
    png.insert(png.end(), {1, 2, 3, 0, 255});
    TGlowPicture p;
    EXPECT_TRUE(p.Empty());
    EXPECT_TRUE(p.SetData(png));
    EXPECT_EQ(p.Data(), png);
    EXPECT_EQ(p.Width(), 65);
    EXPECT_EQ(p.Height(), 43);
    EXPECT_FALSE(p.Empty());
    p.Clear();
    EXPECT_TRUE(p.Empty());
    EXPECT_TRUE(p.Data().empty());
}

TEST(ParsePngSize, RejectsWhatIsNoPngHeader) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int w, h;
    };
    auto damaged = [](std::size_t at, std::uint8_t v) {
        auto b = Header(65, 43);
        b[at] = v;
        return b;
    };
    auto shortened = Header(65, 43);
    // The width fills bytes 16 to 19 and the height 20 to 23, so 23 bytes lack the height's last
    // one.
    shortened.resize(23);
    const Case cases[] = {
        {"valid", Header(65, 43), 65, 43},
        {"large", Header(0x7FFFFFFF, 1), 0x7FFFFFFF, 1},
        {"empty", {}, 0, 0},
        {"cut inside the height", shortened, 0, 0},
        {"bad signature", damaged(1, 'Q'), 0, 0},
        {"first chunk not IHDR", damaged(12, 'i'), 0, 0},
        {"IHDR length not 13", damaged(11, 12), 0, 0},
        {"zero width", Header(0, 43), 0, 0},
        {"width over 2^31-1", Header(0x80000000u, 43), 0, 0},
    };
    for (const Case& c : cases) {
        const PngSize s = ParsePngSize(c.bytes);
        EXPECT_EQ(s.width, c.w) << c.name;
        EXPECT_EQ(s.height, c.h) << c.name;
    }
    TGlowPicture p;
    // SetData keeps the bytes it refuses: it returns false and Empty() stays true, yet Data()
    // holds all 33.
    EXPECT_FALSE(p.SetData(damaged(1, 'Q')));
    EXPECT_TRUE(p.Empty());
    EXPECT_EQ(p.Data().size(), Header(65, 43).size());
}

}  // namespace
}  // namespace glow
