/*
 * Builds a PNG file in memory: the signature and header chunks, then the filtered rows compressed
 * into one IDAT, then IEND. The chunk function frames each of them with its length and checksum.
 * When a file size is asked for, only the IDAT body can change, so write_png takes the bytes of
 * the rest from the target and has the compressor meet what remains.
 */
#include "png_writer.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace tarnwick::png {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type and CRC

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void chunk(Bytes& out, std::string_view type, const Bytes& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    // The CRC covers type and body but not the length, so the start is noted after the length is
    // written.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + type_at, out.size() - type_at));
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the estimate is 18, the distances are 8, 2 and 6, and b wins.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Each row gets the filter whose output has the smallest sum of magnitudes,
// the usual heuristic for photographic and drawn images alike.
Bytes filtered_rows(const Rgba8Image& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    Bytes out;
    // Serves as the row above the first one, so the filters need no special case at the top.
    const Bytes zero(stride, 0);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels.data() + y * stride;
        const std::uint8_t* up = y == 0 ? zero.data() : row - stride;
        Bytes best;
        long best_cost = -1;
        for (std::uint8_t type = 0; type < 5; ++type) {
            Bytes f{type};
            long cost = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                // Four bytes back is the same channel of the pixel to the left; the first pixel
                // has 0 there.
                const int a = i >= 4 ? row[i - 4] : 0, b = up[i], c = i >= 4 ? up[i - 4] : 0;
                const int predicted = type == 0 ? 0 : type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : paeth(a, b, c);
                const auto v = static_cast<std::uint8_t>(row[i] - predicted);
                f.push_back(v);
                // The difference wraps modulo 256 and is weighed as a signed byte: 255 counts as
                // 1, 128 as 128.
                cost += v < 128 ? v : 256 - v;
            }
            // On a tie the lower filter type stays.
            if (best_cost < 0 || cost < best_cost) {
                best_cost = cost;
                best = std::move(f);
            }
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

Bytes header_chunks(const Rgba8Image& image, const Metadata& meta) {
    Bytes out(kSignature.begin(), kSignature.end());
    Bytes ihdr;
    put32(ihdr, static_cast<std::uint32_t>(image.width));
    put32(ihdr, static_cast<std::uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
    chunk(out, "IHDR", ihdr);
    Bytes gama;
    put32(gama, meta.gamma);
    chunk(out, "gAMA", gama);
    Bytes phys;
    put32(phys, meta.pixels_per_metre);
    put32(phys, meta.pixels_per_metre);
    phys.push_back(1);  // unit: metre
    chunk(out, "pHYs", phys);
    const Timestamp& t = meta.modified;
    Bytes time;
    put16(time, static_cast<unsigned>(t.year));
    time.insert(time.end(), {static_cast<std::uint8_t>(t.month), static_cast<std::uint8_t>(t.day),
                             static_cast<std::uint8_t>(t.hour), static_cast<std::uint8_t>(t.minute),
                             static_cast<std::uint8_t>(t.second)});
    chunk(out, "tIME", time);
    return out;
}

}  // namespace

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept; an entry is the effect of eight bit steps on one byte
    // value.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<Bytes> write_png(const Rgba8Image& image, const Metadata& meta, std::optional<std::size_t> file_size) {
    Bytes out = header_chunks(image, meta);
    const Bytes rows = filtered_rows(image);
    std::optional<Bytes> idat;
    if (file_size) {
        // The signature and header chunks take 89 bytes and the two overheads 24, so 113 are
        // fixed. A smaller target would wrap the unsigned subtraction below.
        const std::size_t fixed = out.size() + 2 * kChunkOverhead;  // IDAT and IEND
        if (*file_size < fixed) return std::nullopt;
        idat = zlib_compress_to_size(rows, *file_size - fixed);
        if (!idat) return std::nullopt;
    } else {
        idat = zlib_compress(rows);
    }
    chunk(out, "IDAT", *idat);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace tarnwick::png
