/*
 * Turns PNG bytes into premultiplied pixels in one pass over the chunks and three over the image
 * data. DecodePng checks each chunk's bounds and checksum, takes the format from the header and
 * joins the compressed data; then it inflates the rows, undoes their filters in place and converts
 * them to 32-bit pixels. Damage gives Broken, while a valid header of a kind not handled here
 * gives Unsupported before any pixel work. The output is written only once everything else has
 * succeeded.
 */
#include "png_decode.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "glow/inflate.h"

namespace glow {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Far beyond any button picture; larger ones go to GDI+.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;

// Entry n is the remainder of the single byte n after eight shifts of the reflected CRC-32
// polynomial, so Crc32 can take a whole byte per step.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Header {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
};

// Samples a pixel for the colour types decoded here; 0 for the others.
int Channels(int colourType) {
    switch (colourType) {
    case 0: return 1;  // grey
    case 2: return 3;  // RGB
    case 4: return 2;  // grey, alpha
    case 6: return 4;  // RGBA
    default: return 0;
    }
}

// Tells a malformed header from one that is merely not decoded here: palette type 3 at depth 8
// passes, and is then Unsupported because Channels gives 0; at depth 16 it is Broken.
bool ValidDepth(int colourType, int depth) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

// The predictor of the Paeth filter, without branches to mispredict.
std::uint8_t Paeth(int a, int b, int c) {
    // These are the distances of a + b - c from a, b and c. For a = 10, b = 20, c = 15 they are 5,
    // 5 and 0, so c wins. The strict comparisons settle ties in the order a, b, c, which the PNG
    // format requires.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int ab = pb < pa ? b : a;
    return static_cast<std::uint8_t>(pc < std::min(pa, pb) ? c : ab);
}

// Undoes the filter of one row of n bytes, K bytes a pixel, given the row
// above; the first pixel has no left neighbour. The neighbours stay in
// registers: Paeth rows otherwise wait on memory byte after byte.
template <std::size_t K>
bool UnfilterRow(std::uint8_t filter, std::uint8_t* cur, const std::uint8_t* up, std::size_t n) {
    switch (filter) {
    case 0: return true;
    case 1:
        // Starts at the second pixel, since the missing left neighbour of the first counts as
        // zero.
        for (std::size_t i = K; i < n; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + cur[i - K]);
        return true;
    case 2:
        for (std::size_t i = 0; i < n; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + up[i]);
        return true;
    case 3: {
        // Held as int so that the sum keeps its ninth bit: 200 and 100 average to 150. n must be a
        // multiple of K, or the inner loop would run past the row.
        std::array<int, K> left{};
        for (std::size_t i = 0; i < n; i += K)
            for (std::size_t j = 0; j < K; ++j) left[j] = cur[i + j] = static_cast<std::uint8_t>(cur[i + j] + ((left[j] + up[i + j]) >> 1));
        return true;
    }
    case 4: {
        std::array<int, K> left{}, upLeft{};
        for (std::size_t i = 0; i < n; i += K)
            for (std::size_t j = 0; j < K; ++j) {
                const int above = up[i + j];
                left[j] = cur[i + j] = static_cast<std::uint8_t>(cur[i + j] + Paeth(left[j], above, upLeft[j]));
                // Saved for the next pixel, whose upper-left neighbour this is.
                upLeft[j] = above;
            }
        return true;
    }
    default: return false;
    }
}

// Undoes each row's filter in place; `data` holds the rows, each led by its
// filter byte.
template <std::size_t K>
bool Unfilter(std::vector<std::uint8_t>& data, std::size_t rowBytes, std::size_t rows) {
    // The first row has no row above it; the format treats that as all zeros.
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* up = zeros.data();
    for (std::size_t r = 0; r < rows; ++r) {
        std::uint8_t* row = data.data() + r * (rowBytes + 1);
        if (!UnfilterRow<K>(row[0], row + 1, up, rowBytes)) return false;
        // The next row's filter refers to the restored bytes, so rows must be undone from top to
        // bottom.
        up = row + 1;
    }
    return true;
}

bool Unfilter(std::vector<std::uint8_t>& data, std::size_t rowBytes, std::size_t rows, int channels) {
    switch (channels) {
    case 1: return Unfilter<1>(data, rowBytes, rows);
    case 2: return Unfilter<2>(data, rowBytes, rows);
    case 3: return Unfilter<3>(data, rowBytes, rows);
    default: return Unfilter<4>(data, rowBytes, rows);
    }
}

std::uint32_t Premultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. No result exceeds
    // the alpha, as premultiplied pixels require.
    const auto times = [a](unsigned c) { return (c * a + 127) / 255; };
    return (a << 24) | (times(r) << 16) | (times(g) << 8) | times(b);
}

void ToArgb(const std::vector<std::uint8_t>& data, const Header& h, PngPixels& out) {
    const int channels = Channels(h.colourType);
    const std::size_t rowBytes = std::size_t{h.width} * channels;
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    out.argb.resize(std::size_t{h.width} * h.height);
    std::uint32_t* dst = out.argb.data();
    for (std::uint32_t y = 0; y < h.height; ++y) {
        const std::uint8_t* s = data.data() + y * (rowBytes + 1) + 1;
        for (std::uint32_t x = 0; x < h.width; ++x, s += channels) {
            switch (h.colourType) {
            case 0: *dst++ = Premultiplied(s[0], s[0], s[0], 255); break;
            case 4: *dst++ = Premultiplied(s[0], s[0], s[0], s[1]); break;
            case 2: *dst++ = Premultiplied(s[0], s[1], s[2], 255); break;
            default: *dst++ = Premultiplied(s[0], s[1], s[2], s[3]); break;
            }
        }
    }
}

}  // namespace

PngResult DecodePng(std::span<const std::uint8_t> bytes, PngPixels& out) {
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return PngResult::Broken;
    Header h;
    bool haveHeader = false, ended = false;
    std::vector<std::uint8_t> compressed;
    for (std::size_t pos = kSignature.size(); !ended;) {
        // Length, type and checksum take 4 bytes each. pos never passes the end, so the
        // subtraction cannot wrap; a file that stops before IEND ends here.
        if (bytes.size() - pos < 12) return PngResult::Broken;
        const std::uint32_t length = BigEndian32(&bytes[pos]);
        // Compared with what is left rather than added to pos, so a huge length cannot overflow
        // the sum.
        if (length > bytes.size() - pos - 12) return PngResult::Broken;
        const auto typeAndData = bytes.subspan(pos + 4, 4 + std::size_t{length});
        // The checksum covers the type and the data but not the length.
        if (Crc32(typeAndData) != BigEndian32(&bytes[pos + 8 + length])) return PngResult::Broken;
        const std::string_view type(reinterpret_cast<const char*>(typeAndData.data()), 4);
        const std::uint8_t* data = typeAndData.data() + 4;
        pos += 12 + std::size_t{length};

        if (!haveHeader) {
            if (type != "IHDR" || length != 13) return PngResult::Broken;
            h.width = BigEndian32(data);
            h.height = BigEndian32(data + 4);
            h.bitDepth = data[8];
            h.colourType = data[9];
            h.interlace = data[12];
            const bool methods = data[10] == 0 && data[11] == 0 && h.interlace <= 1;
            if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu || !methods ||
                !ValidDepth(h.colourType, h.bitDepth))
                return PngResult::Broken;
            if (h.bitDepth != 8 || Channels(h.colourType) == 0 || h.interlace != 0 ||
                std::uint64_t{h.width} * h.height > kMaxPixels)
                return PngResult::Unsupported;
            haveHeader = true;
        } else if (type == "IDAT") {
            // The image data is one zlib stream that may be split over several chunks, even in
            // mid-row.
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        } else if (type == "tRNS") {
            return PngResult::Unsupported;  // a transparent colour
        } else if (type != "PLTE" && (type[0] & 0x20) == 0) {
            // An upper-case first letter, bit 0x20 clear, marks a critical chunk; a second IHDR
            // ends here too. Lower-case ones such as gAMA are passed over.
            return PngResult::Broken;  // an unknown chunk the image needs
        }
    }
    if (compressed.empty()) return PngResult::Broken;

    const int channels = Channels(h.colourType);
    const std::size_t rowBytes = std::size_t{h.width} * channels;
    // One filter byte leads each row: 16 x 16 RGBA needs (64 + 1) * 16 = 1040 bytes. The pixel
    // limit keeps the product small.
    const std::size_t size = (rowBytes + 1) * h.height;
    std::vector<std::uint8_t> raw;
    // The exact size matters, because the steps below index the rows without further bounds
    // checks.
    if (!ZlibInflate(compressed, size, raw) || raw.size() != size) return PngResult::Broken;
    if (!Unfilter(raw, rowBytes, h.height, channels)) return PngResult::Broken;
    ToArgb(raw, h, out);
    return PngResult::Decoded;
}

}  // namespace glow
