/*
 * Turns square canvases into DIB images and joins finished images into one icon file. Everything
 * is appended to a byte vector, low byte first, so the order of the calls is the layout on disk.
 * An image is header, palette, colour rows and mask rows; the file is a directory followed by the
 * images, with sizes and offsets taken from the encoded bytes. The header and dib_size compute row
 * lengths with the same helper that the pixel loops pad to, and these must stay in step.
 */
#include "ico_writer.h"

#include <cmath>
#include <stdexcept>

#include "palette.h"

namespace tarnwick::icon {

namespace {

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kDirHeaderSize = 6;
constexpr std::size_t kDirEntrySize = 16;

void put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Rows are padded to whole 32-bit words. A 48-pixel mask row takes (48 + 31) / 32 = 2 words, so 8
// bytes, although 6 would hold its bits.
std::size_t row_bytes(int width, int bits_per_pixel) {
    return ((static_cast<std::size_t>(width) * bits_per_pixel + 31) / 32) * 4;
}

std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); }

void put_info_header(Bytes& out, int size, int bits_per_pixel) {
    const std::size_t image_bytes = (row_bytes(size, bits_per_pixel) + row_bytes(size, 1)) * size;
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size * 2));  // colour part and mask stacked
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits_per_pixel));
    put32(out, 0);  // BI_RGB
    put32(out, static_cast<std::uint32_t>(image_bytes));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);  // colours used: all that the bit depth allows
    put32(out, 0);
}

// A pixel is see-through in the mask when it is (almost) not covered.
bool transparent(const art::Colour& c, int bits_per_pixel) {
    // With 32 bits the mask follows the rounded alpha byte, so mask and alpha agree. With 8 bits
    // there is no alpha, so each pixel has to be all or nothing and half coverage decides.
    return bits_per_pixel == 32 ? to_byte(c.a) == 0 : c.a < 0.5;
}

}  // namespace

// For 48 pixels at 8 bits this is 40 + 1024 + (48 + 8) * 48 = 3752.
std::size_t dib_size(int size, int bits_per_pixel) {
    const std::size_t palette_bytes = bits_per_pixel <= 8 ? (std::size_t{4} << bits_per_pixel) : 0;
    return kInfoHeaderSize + palette_bytes +
           (row_bytes(size, bits_per_pixel) + row_bytes(size, 1)) * static_cast<std::size_t>(size);
}

Image encode(const art::Canvas& canvas, int bits_per_pixel) {
    if (canvas.width() != canvas.height()) throw std::invalid_argument("icon images are square");
    if (bits_per_pixel != 8 && bits_per_pixel != 32) throw std::invalid_argument("8 or 32 bits per pixel");
    const int size = canvas.width();
    Image image{size, bits_per_pixel, {}};
    Bytes& out = image.dib;
    out.reserve(dib_size(size, bits_per_pixel));
    put_info_header(out, size, bits_per_pixel);
    if (bits_per_pixel == 8) {
        for (const PaletteEntry& e : palette()) {
            out.insert(out.end(), {e.b, e.g, e.r, 0});
        }
    }
    // DIB rows run bottom-up.
    const std::size_t colour_pad = row_bytes(size, bits_per_pixel) - static_cast<std::size_t>(size) * bits_per_pixel / 8;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const art::Colour c = canvas.at(x, y);
            const bool clear = transparent(c, bits_per_pixel);
            if (bits_per_pixel == 32) {
                if (clear) {
                    // The colour is dropped together with the alpha, so a clear pixel is black
                    // here too.
                    out.insert(out.end(), {0, 0, 0, 0});
                } else {
                    out.insert(out.end(), {to_byte(c.b), to_byte(c.g), to_byte(c.r), to_byte(c.a)});
                }
            } else {
                // Index 0 is black, which leaves the screen unchanged under a set mask bit.
                out.push_back(clear ? 0 : nearest_index(c));
            }
        }
        // Nothing is added at 32 bits, where rows are whole words already; an 18-pixel row at 8
        // bits gets 2 bytes.
        out.insert(out.end(), colour_pad, 0);
    }
    const std::size_t mask_row = row_bytes(size, 1);
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(mask_row, 0);
        for (int x = 0; x < size; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1.
            if (transparent(canvas.at(x, y), bits_per_pixel)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return image;
}

Bytes ico_file(const std::vector<Image>& images) {
    Bytes out;
    put16(out, 0);
    put16(out, 1);  // icon, not cursor
    put16(out, static_cast<unsigned>(images.size()));
    // The first image starts right behind the directory; with eight images that is 6 + 16 * 8 =
    // 134.
    std::size_t offset = kDirHeaderSize + kDirEntrySize * images.size();
    for (const Image& im : images) {
        // The field is a single byte, in which 0 stands for 256 pixels.
        out.push_back(static_cast<std::uint8_t>(im.size >= 256 ? 0 : im.size));
        out.push_back(static_cast<std::uint8_t>(im.size >= 256 ? 0 : im.size));
        out.push_back(0);  // colour count: 0 for 256 colours and more
        out.push_back(0);
        put16(out, 1);  // planes
        put16(out, static_cast<unsigned>(im.bits_per_pixel));
        put32(out, static_cast<std::uint32_t>(im.dib.size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += im.dib.size();
    }
    // Has to keep the order of the loop above, because the offsets written there assume it.
    for (const Image& im : images) out.insert(out.end(), im.dib.begin(), im.dib.end());
    return out;
}

}  // namespace tarnwick::icon
