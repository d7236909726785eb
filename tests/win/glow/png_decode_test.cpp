// The picture decoder: what it decodes matches GDI+'s own decoder pixel for
// pixel, what it leaves to GDI+ still draws, and damaged files are refused.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "gdiplus_api.h"
#include "glow/face_painter.h"
#include "glow/layout.h"
#include "png_decode.h"
#include "render.h"

namespace glow {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Highest byte first, as PNG's numbers and zlib's checksum are stored: 0x01020304 becomes 01 02 03
// 04.
void Put32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The CRC-32 that PNG uses, one bit at a time: the register starts as all ones, shifts right and
// is inverted at the end.
std::uint32_t Crc(const Bytes& b) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t byte : b) {
        c ^= byte;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// The second sum adds the first one after its update, so the order within the statement matters. A
// single byte 1 gives s1 = 2 and s2 = 2, hence 0x00020002; empty input gives 1.
std::uint32_t Adler(const Bytes& b) {
    std::uint32_t s1 = 1, s2 = 0;
    for (std::uint8_t byte : b) s1 = (s1 + byte) % 65521, s2 = (s2 + s1) % 65521;
    return (s2 << 16) | s1;
}

// Deflate's bit order: fields from their lowest bit, Huffman codes from their highest.
struct BitWriter {
    Bytes out;
    // Holds the bits not yet written, the oldest lowest; count stays between 0 and 7 between
    // calls.
    std::uint32_t acc = 0;
    int count = 0;
    // Field(1, 2) writes the bits 1, 0, whereas Code(1, 2) would write 0, 1.
    void Field(std::uint32_t v, int bits) {
        for (int i = 0; i < bits; ++i) Bit((v >> i) & 1);
    }
    void Code(std::uint32_t code, int bits) {
        for (int i = bits - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    void Bit(std::uint32_t b) {
        acc |= b << count;
        if (++count == 8) out.push_back(static_cast<std::uint8_t>(acc)), acc = 0, count = 0;
    }
    // A partly filled byte goes out with zeros in its upper bits. The state is not reset, so this
    // is called once, at the end.
    Bytes Done() {
        if (count) out.push_back(static_cast<std::uint8_t>(acc));
        return out;
    }
};

// Two simple block kinds that need no match search or code tables. Between them they exercise a
// decoder's copying of stored bytes and its fixed Huffman codes.
enum class Deflate { Stored, FixedLiterals };

Bytes Zlib(const Bytes& data, Deflate how) {
    Bytes z{0x78, 0x01};
    if (how == Deflate::Stored) {
        // A stored block's length field has 16 bits, so longer data is split.
        constexpr std::size_t kMax = 65535;
        std::size_t at = 0;
        // Runs at least once, so empty data still gets a final block.
        do {
            const std::size_t n = std::min(kMax, data.size() - at);
            // The low bit marks the last block and the two type bits are 0. The rest pads to a
            // byte boundary, so the block header takes one whole byte.
            z.push_back(at + n == data.size() ? 1 : 0);
            // The length, low byte first, then its complement, which lets a decoder check it.
            z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                               static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
            z.insert(z.end(), data.begin() + at, data.begin() + at + n);
            at += n;
        } while (at < data.size());
    } else {
        BitWriter w;
        w.Field(1, 1);  // the last block
        w.Field(1, 2);  // fixed codes
        // The fixed table gives values below 144 eight bits and the others nine. The value 200
        // becomes 0x190 + 56 = 0x1C8.
        for (std::uint8_t v : data)
            if (v < 144)
                w.Code(0x30 + v, 8);
            else
                w.Code(0x190 + v - 144, 9);
        w.Code(0, 7);  // end of block
        const Bytes bits = w.Done();
        z.insert(z.end(), bits.begin(), bits.end());
    }
    // The checksum covers the data before compression.
    Put32(z, Adler(data));
    return z;
}

// The length counts the data alone, while the checksum covers the type and the data.
void Chunk(Bytes& png, const std::string& type, const Bytes& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    Put32(png, Crc(typed));
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the estimate is 18 and the distances are 8, 2 and 6, so b is taken. A decoder must break ties
// the same way.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A PNG made by hand: `pixels` are the rows' bytes without filter bytes; row
// r is filtered with filter r % 5, so every filter occurs.
struct HandMade {
    HandMade(int w, int h, int d, int type, Bytes bytes)
        : width(w), height(h), depth(d), colourType(type), pixels(std::move(bytes)) {}

    int width, height, depth, colourType;
    Bytes pixels;
    Deflate deflate = Deflate::Stored;
    // Sets only the header byte; the rows are not reordered. That suits a 1 x 1 image, whose
    // single pixel is the whole first pass.
    int interlace = 0;
    std::vector<std::pair<std::string, Bytes>> extra;  // chunks before the image data
    // Rows are spoilt before compression, so all checksums still match the damaged rows. The zlib
    // stream is spoilt before its chunk checksum is made, so that one still matches. Each damage
    // thus reaches the check it is meant for.
    std::function<void(Bytes&)> spoilRows, spoilZlib;   // damage for the tests

    Bytes Encode() const {
        const int channels = colourType == 0 || colourType == 3 ? 1 : colourType == 4 ? 2 : colourType == 2 ? 3 : 4;
        // The distance to the left neighbour in bytes: 6 for RGB at 16 bits a sample. Two-bit grey
        // would give 0, so it is raised to 1.
        const std::size_t bpp = std::max(1, channels * depth / 8);
        // Taken from the data itself, so pixels must hold whole rows, with samples under 8 bits
        // already packed: four 2-bit pixels are one byte.
        const std::size_t rowBytes = pixels.size() / height;
        Bytes filtered;
        for (int r = 0; r < height; ++r) {
            const std::uint8_t* row = pixels.data() + r * rowBytes;
            const std::uint8_t* up = r > 0 ? row - rowBytes : nullptr;
            const int filter = r % 5;
            filtered.push_back(static_cast<std::uint8_t>(filter));
            for (std::size_t i = 0; i < rowBytes; ++i) {
                // Left, above and above left, from the unfiltered bytes; those outside the image
                // count as 0.
                const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= bpp ? up[i - bpp] : 0;
                // Worked out in int, so the average's sum does not wrap: 200 and 100 give 150.
                const int predicted[] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
                // The difference is kept modulo 256: 10 - 20 is stored as 246, and adding 20 back
                // gives 10.
                filtered.push_back(static_cast<std::uint8_t>(row[i] - predicted[filter]));
            }
        }
        Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        Bytes header;
        Put32(header, width);
        Put32(header, height);
        header.insert(header.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                                     static_cast<std::uint8_t>(interlace)});
        Chunk(png, "IHDR", header);
        for (const auto& [type, data] : extra) Chunk(png, type, data);
        if (spoilRows) spoilRows(filtered);
        Bytes z = Zlib(filtered, deflate);
        if (spoilZlib) spoilZlib(z);
        Chunk(png, "IDAT", z);
        Chunk(png, "IEND", {});
        return png;
    }
};

// Bytes of w x h pixels of `channels` samples from a fixed pattern.
Bytes Pattern(int w, int h, int channels) {
    Bytes b;
    // Repeatable bytes on both sides of 144, so fixed codes of both lengths occur. For i = 2 it is
    // 146 ^ 0x5A = 200.
    for (int i = 0; i < w * h * channels; ++i) b.push_back(static_cast<std::uint8_t>((i * 73 + i / 7 * 31) ^ 0x5A));
    return b;
}

// Eight bits a sample from the pattern.
Bytes Made(int w, int h, int colourType, Deflate deflate) {
    HandMade png{w, h, 8, colourType, Pattern(w, h, colourType == 0 ? 1 : colourType == 4 ? 2 : colourType == 2 ? 3 : 4)};
    png.deflate = deflate;
    return png.Encode();
}

// What GDI+ decodes, premultiplied, top row first.
std::vector<std::uint32_t> GdiplusPixels(const Bytes& png, int& w, int& h) {
    // The stream keeps its own copy of the bytes and comes with one reference, released below once
    // the bitmap is gone.
    IStream* raw = ::SHCreateMemStream(png.data(), static_cast<UINT>(png.size()));
    std::vector<std::uint32_t> argb;
    {
        Gdiplus::Bitmap bitmap(raw);
        w = static_cast<int>(bitmap.GetWidth()), h = static_cast<int>(bitmap.GetHeight());
        Gdiplus::Rect all(0, 0, w, h);
        Gdiplus::BitmapData data{};
        // If loading or locking fails, the result stays empty, which SameAsGdiplus reports as a
        // failure of GDI+.
        if (bitmap.GetLastStatus() == Gdiplus::Ok &&
            bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
            for (int y = 0; y < h; ++y) {
                // The stride is in bytes and need not equal the row's width, so each row is found
                // from it and copied separately.
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
                argb.insert(argb.end(), row, row + w);
            }
            bitmap.UnlockBits(&data);
        }
    }
    raw->Release();
    return argb;
}

::testing::AssertionResult SameAsGdiplus(const Bytes& png) {
    PngPixels ours;
    if (DecodePng(png, ours) != PngResult::Decoded) return ::testing::AssertionFailure() << "not decoded";
    int w = 0, h = 0;
    const std::vector<std::uint32_t> theirs = GdiplusPixels(png, w, h);
    if (theirs.empty()) return ::testing::AssertionFailure() << "GDI+ cannot decode it";
    // The sizes are compared first, because the loop below uses one index for both pixel arrays.
    if (ours.width != w || ours.height != h) return ::testing::AssertionFailure() << ours.width << "x" << ours.height;
    for (std::size_t i = 0; i < theirs.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = (ours.argb[i] >> shift) & 0xFF, b = (theirs[i] >> shift) & 0xFF;
            // One level a channel is allowed, as premultiplying by alpha can round either way.
            if (std::abs(a - b) > 1)
                return ::testing::AssertionFailure() << "pixel " << i % w << "," << i / w << ": " << std::hex
                                                     << ours.argb[i] << " vs " << theirs[i];
        }
    return ::testing::AssertionSuccess();
}

TEST(DecodePng, MatchesGdiplus) {
    // The 130 x 130 RGBA case has 130 rows of 1 + 520 bytes, 67730 in all. That exceeds 65535, so
    // Zlib splits it into two stored blocks.
    const std::pair<std::string, Bytes> cases[] = {
        {"key-cap test picture", test::MakeTestKeycap()},
        {"varied colours and alphas", test::MakePng(37, 23, [](int x, int y) {
             return static_cast<std::uint32_t>((x * 40503u + y * 2654435761u) ^ (x * y * 97u));
         })},
        {"grey", Made(7, 5, 0, Deflate::Stored)},
        {"grey and alpha", Made(7, 5, 4, Deflate::FixedLiterals)},
        {"RGB", Made(7, 5, 2, Deflate::FixedLiterals)},
        {"RGBA", Made(7, 5, 6, Deflate::Stored)},
        {"RGBA in several stored blocks", Made(130, 130, 6, Deflate::Stored)},
#ifdef TARNWICK_KEYCAP_PNG
        {"the key cap", test::ReadFile(L"" TARNWICK_KEYCAP_PNG)},
#endif
    };
    for (const auto& [name, png] : cases) EXPECT_TRUE(SameAsGdiplus(png)) << name;
}

TEST(DecodePng, LeavesOtherKindsToGdiplusWhichDrawsThem) {
    constexpr int W = 250, H = 65;
    const TColor colour = Rgb(10, 200, 30);
    // Both bytes of each 16-bit sample are equal, so reducing to 8 bits gives exactly 10, 200, 30.
    const Bytes rgb16{10, 10, 200, 200, 30, 30};
    // Four 2-bit samples: 2, 0, 0, 0. The first scales to 2 * 85 = 170, the 0xAA expected below.
    const Bytes grey{0x80};
    const Bytes palette{10, 200, 30};
    // One row high, so only filter 0 is used.
    const auto made = [](int w, int depth, int colourType, Bytes pixels, int interlace = 0,
                         std::vector<std::pair<std::string, Bytes>> extra = {}) {
        HandMade png{w, 1, depth, colourType, std::move(pixels)};
        png.interlace = interlace;
        png.extra = std::move(extra);
        return png;
    };
    // The tRNS case names the colour 1, 1, 1, which the pixel does not have. The pixel stays
    // opaque, and the chunk's presence alone makes the file unsupported.
    const struct {
        std::string name;
        HandMade png;
    } cases[] = {
        {"16 bits a sample", made(1, 16, 2, rgb16)},
        {"palette", made(1, 8, 3, {0}, 0, {{"PLTE", palette}})},
        {"interlaced", made(1, 8, 2, {10, 200, 30}, 1)},
        {"transparent colour", made(1, 8, 2, {10, 200, 30}, 0, {{"tRNS", {0, 1, 0, 1, 0, 1}}})},
        {"2 bits a sample", made(4, 2, 0, grey)},
    };
    const TGlowButtonAppearance a;
    for (const auto& c : cases) {
        const Bytes bytes = c.png.Encode();
        PngPixels pixels;
        EXPECT_EQ(DecodePng(bytes, pixels), PngResult::Unsupported) << c.name;
        TGlowPicture picture;
        ASSERT_TRUE(picture.SetData(bytes)) << c.name;
        test::Canvas canvas(W, H);
        PaintFace(canvas.dc(), W, H, LookColors(a, Look::Normal), CaptionSpec{}, &picture);
        // Laid out with the sizes used for painting, to find the picture's top left pixel. That
        // pixel has a known colour in every case.
        const FaceLayout l = LayoutFace(W, H, picture.Width(), picture.Height(), true, W / 2.0);
        const TColor expected = c.png.colourType == 0 ? Rgb(0xAA, 0xAA, 0xAA) : colour;
        EXPECT_EQ(canvas.Pixel(l.pictureX, l.pictureY), expected) << c.name;
    }
}

TEST(DecodePng, RefusesDamagedFiles) {
    HandMade good{9, 6, 8, 6, Pattern(9, 6, 4)};
    good.deflate = Deflate::FixedLiterals;
    const Bytes bytes = good.Encode();
    PngPixels pixels;
    // The undamaged file must decode first, so that each refusal below comes from its damage
    // alone. Its six rows use all five filters.
    ASSERT_EQ(DecodePng(bytes, pixels), PngResult::Decoded);

    // A filtered row: the filter byte and nine RGBA pixels, 37 bytes.
    constexpr std::size_t kRow = 1 + 9 * 4;
    const auto spoilt = [&](std::function<void(Bytes&)> rows, std::function<void(Bytes&)> zlib = {}) {
        HandMade png = good;
        png.spoilRows = std::move(rows);
        png.spoilZlib = std::move(zlib);
        return png.Encode();
    };
    Bytes flipped = bytes, noEnd = bytes;
    // The middle of the file lies in the image data, so the flipped bit no longer fits the IDAT
    // checksum.
    flipped[bytes.size() / 2] ^= 0x10;
    // The empty end chunk is 12 bytes: length, type and checksum.
    noEnd.resize(bytes.size() - 12);
    // Filter type 5 is written at byte 3 * 37 = 111, the start of the fourth row, where filter 3
    // stood.
    const std::pair<std::string, Bytes> cases[] = {
        {"cut in the image data", Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2)},
        {"a chunk checksum", flipped},
        {"the zlib checksum", spoilt({}, [](Bytes& z) { z.back() ^= 1; })},
        {"no end chunk", noEnd},
        {"no signature", Bytes(bytes.begin() + 1, bytes.end())},
        {"a row too many", spoilt([](Bytes& rows) { rows.insert(rows.end(), kRow, 0); })},
        {"a row too few", spoilt([](Bytes& rows) { rows.resize(rows.size() - kRow); })},
        {"filter type 5", spoilt([](Bytes& rows) { rows[3 * kRow] = 5; })},
    };
    // Damage must be reported as Broken, not as Unsupported, the answer for sound files of other
    // kinds.
    for (const auto& [name, png] : cases) EXPECT_EQ(DecodePng(png, pixels), PngResult::Broken) << name;
}

}  // namespace
}  // namespace glow
