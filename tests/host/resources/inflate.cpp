/*
 * Inflates a zlib stream made of stored and fixed-Huffman blocks and checks it strictly.
 * zlib_inflate tests the two header bytes, then reads blocks through one Bits cursor until a block
 * marked last, and finally compares the Adler-32 of the output. Any breach of the format it
 * detects throws std::runtime_error, so no partial output is returned.
 */
#include "inflate.h"

#include <array>
#include <stdexcept>

namespace tarnwick::test {

namespace {

// Indexed by symbol - 257. Symbol 266 has base 13 and one extra bit, so it means length 13 or 14.
constexpr std::array<unsigned, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<unsigned, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Indexed by the 5-bit distance code. Code 4 has base 5 and one extra bit, so it means distance 5
// or 6.
constexpr std::array<unsigned, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<unsigned, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bit cursor over a borrowed vector, which must outlive it. Bits leave each byte from the lowest
// up.
class Bits {
public:
    explicit Bits(const Bytes& b, std::size_t start) : b_(b), pos_(start) {}
    unsigned get(unsigned n) {
        unsigned v = 0;
        for (unsigned i = 0; i < n; ++i) {
            if (pos_ >= b_.size()) throw std::runtime_error("stream ends early");
            v |= ((b_[pos_] >> bit_) & 1u) << i;
            if (++bit_ == 8) {
                bit_ = 0;
                ++pos_;
            }
        }
        return v;
    }
    // Huffman codes are packed from their top bit, unlike other fields: the bits 1, 1, 0 give 6
    // here but 3 from get(3).
    unsigned get_msb_first(unsigned n) {
        unsigned v = 0;
        for (unsigned i = 0; i < n; ++i) v = v << 1 | get(1);
        return v;
    }
    void align() {
        if (bit_ != 0) {
            bit_ = 0;
            ++pos_;
        }
    }
    void skip_bytes(std::size_t n) { pos_ += n; }  // only when aligned
    std::size_t pos() const { return pos_; }

private:
    const Bytes& b_;
    std::size_t pos_;
    unsigned bit_ = 0;
};

// Widens the code from 7 to 8 to 9 bits until it falls in a range of that length. The 8-bit code
// 0x30 is literal 0, and the 9-bit code 0x190 is literal 144.
unsigned fixed_symbol(Bits& in) {
    unsigned code = in.get_msb_first(7);
    if (code <= 0x17) return 256 + code;
    code = code << 1 | in.get(1);
    if (code >= 0x30 && code <= 0xBF) return code - 0x30;
    if (code >= 0xC0 && code <= 0xC7) return 280 + code - 0xC0;
    code = code << 1 | in.get(1);
    if (code >= 0x190) return 144 + code - 0x190;
    throw std::runtime_error("bad fixed code");
}

}  // namespace

Bytes zlib_inflate(const Bytes& s) {
    // Six bytes are the header and checksum alone. The header must name deflate, be a multiple of
    // 31 (0x789C = 31 * 996) and ask for no preset dictionary.
    if (s.size() < 6 || (s[0] & 0x0F) != 8 || (s[0] << 8 | s[1]) % 31 != 0 || (s[1] & 0x20) != 0) {
        throw std::runtime_error("bad zlib header");
    }
    Bits in(s, 2);
    Bytes out;
    for (bool last = false; !last;) {
        last = in.get(1) == 1;
        const unsigned kind = in.get(2);
        if (kind == 0) {
            in.align();
            const std::size_t p = in.pos();
            if (p + 4 > s.size()) throw std::runtime_error("stored header ends early");
            const unsigned len = s[p] | s[p + 1] << 8, nlen = s[p + 2] | s[p + 3] << 8;
            if ((len ^ 0xFFFF) != nlen) throw std::runtime_error("bad stored length");
            in.skip_bytes(4);
            for (unsigned i = 0; i < len; ++i) out.push_back(static_cast<std::uint8_t>(in.get(8)));
        } else if (kind == 1) {
            for (unsigned sym; (sym = fixed_symbol(in)) != 256;) {
                if (sym < 256) {
                    out.push_back(static_cast<std::uint8_t>(sym));
                    continue;
                }
                if (sym > 285) throw std::runtime_error("bad length code");
                const unsigned length = kLengthBase[sym - 257] + in.get(kLengthExtra[sym - 257]);
                const unsigned dc = in.get_msb_first(5);
                if (dc >= 30) throw std::runtime_error("bad distance code");
                const std::size_t dist = kDistBase[dc] + in.get(kDistExtra[dc]);
                if (dist > out.size()) throw std::runtime_error("distance before the start");
                // The source may overlap the output being written, so bytes go one at a time:
                // distance 1 with length 5 repeats the last byte five times.
                for (unsigned i = 0; i < length; ++i) out.push_back(out[out.size() - dist]);
            }
        } else {
            throw std::runtime_error("block kind not used by our writer");
        }
    }
    in.align();
    const std::size_t p = in.pos();
    if (p + 4 != s.size()) throw std::runtime_error("bytes after the checksum");
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : out) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // The checksum is big-endian, while stored lengths are little-endian.
    const std::uint32_t want = std::uint32_t{s[p]} << 24 | s[p + 1] << 16 | s[p + 2] << 8 | s[p + 3];
    if (want != (b << 16 | a)) throw std::runtime_error("bad Adler-32");
    return out;
}

}  // namespace tarnwick::test
