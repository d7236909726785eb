// The main icon file holds the eight uncompressed DIB images of the
// program's icon, in the order and with the byte counts of its group.
#include <gtest/gtest.h>

#include "main_icon.h"

namespace {

using tarnwick::art::Bytes;

// Reads n bytes, least significant first: 0xA8, 0x0E gives 0x0EA8 = 3752.
std::uint32_t le(const Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

TEST(MainIcon, EightDibImagesWithTheirByteCounts) {
    struct Entry {
        std::uint32_t size, bits, bytes;
    };
    // The counts add up from a 40-byte header, a palette of 256 * 4 bytes at 8 bits, the pixels,
    // and a 1-bit mask with rows padded to four bytes. For 48 at 8 bits: 40 + 1024 + 2304 + 48 * 8
    // = 3752.
    const Entry table[] = {{48, 8, 3752}, {48, 32, 9640}, {32, 8, 2216}, {32, 32, 4264},
                           {24, 8, 1736}, {24, 32, 2440}, {16, 8, 1384}, {16, 32, 1128}};
    const Bytes ico = tarnwick::icon::main_icon_file();
    ASSERT_GE(ico.size(), 6u + 16 * 8);
    EXPECT_EQ(le(ico, 0, 2), 0u);
    EXPECT_EQ(le(ico, 2, 2), 1u);
    ASSERT_EQ(le(ico, 4, 2), 8u);
    // Images start after the 6-byte header and eight 16-byte directory entries, at 134. The
    // running offset then demands that they follow one another without gaps.
    std::size_t offset = 6 + 16 * 8;
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        const std::size_t e = 6 + 16 * i;
        const Entry& want = table[i];
        EXPECT_EQ(tarnwick::icon::kMainIconImages[i].size, static_cast<int>(want.size));
        EXPECT_EQ(tarnwick::icon::kMainIconImages[i].bits_per_pixel, static_cast<int>(want.bits));
        EXPECT_EQ(ico[e], want.size);
        EXPECT_EQ(ico[e + 1], want.size);
        EXPECT_EQ(ico[e + 2], 0) << "colour count";
        EXPECT_EQ(le(ico, e + 4, 2), 1u) << "planes";
        EXPECT_EQ(le(ico, e + 6, 2), want.bits);
        EXPECT_EQ(le(ico, e + 8, 4), want.bytes);
        EXPECT_EQ(le(ico, e + 12, 4), offset);
        ASSERT_LE(offset + want.bytes, ico.size());
        EXPECT_EQ(le(ico, offset, 4), 40u) << "BITMAPINFOHEADER, not PNG";
        EXPECT_EQ(le(ico, offset + 4, 4), want.size);
        // An icon's DIB declares double height, 96 for the 48-pixel image, because the mask's rows
        // are counted too.
        EXPECT_EQ(le(ico, offset + 8, 4), 2 * want.size) << "colour part and mask";
        EXPECT_EQ(le(ico, offset + 12, 2), 1u) << "planes";
        EXPECT_EQ(le(ico, offset + 14, 2), want.bits);
        EXPECT_EQ(le(ico, offset + 16, 4), 0u) << "BI_RGB";
        if (want.bits == 8) {
            const std::uint32_t colours = le(ico, offset + 32, 4);
            // Zero stands for the full 256 colours of an 8-bit DIB.
            EXPECT_TRUE(colours == 0 || colours == 256) << "full palette, found " << colours;
        } else {
            bool clear = false, opaque = false;
            // Alpha is the fourth byte of each pixel, and the loop stops before the mask. Both
            // extremes must occur, since an all-zero or all-opaque channel would carry no shape.
            for (std::size_t p = offset + 40 + 3; p < offset + 40 + 4 * want.size * want.size; p += 4) {
                clear = clear || ico[p] == 0;
                opaque = opaque || ico[p] == 255;
            }
            EXPECT_TRUE(clear && opaque) << "alpha channel used";
        }
        offset += want.bytes;
    }
    // Nothing may follow the last image.
    EXPECT_EQ(offset, ico.size());
}

}  // namespace
