/*
 * Unpacks a zlib stream into memory and checks its Adler-32 sum. ZlibInflate tests the two header
 * bytes and makes room, then Inflater runs block after block: stored bytes are copied, while fixed
 * and dynamic blocks build two Huffman codes and share one decoding loop. All input passes through
 * one BitReader, which supplies zeros after the end, so its Overrun has to be tested before a
 * result is accepted. Output goes through a raw pointer, bounded by a limit that each write checks
 * beforehand.
 */
#include "glow/inflate.h"

#include <algorithm>
#include <array>

namespace glow {
namespace {

// Deflate's bits, least significant first. Past the end it reads zero bits
// and remembers that it did.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> in) : p_(in.data()), end_(in.data() + in.size()) {}

    // The next n (at most 32) bits, not consumed.
    std::uint32_t Peek(int n) {
        if (count_ < n) Fill();
        return static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << n) - 1));
    }
    // Callers must have peeked at least n bits before, or count_ would go negative.
    void Drop(int n) {
        buffer_ >>= n;
        count_ -= n;
    }
    std::uint32_t Bits(int n) {
        const std::uint32_t v = Peek(n);
        Drop(n);
        return v;
    }
    // Input is loaded in whole bytes, so count_ % 8 is what remains of the current byte: after 5
    // of 64 bits are used, 59 % 8 = 3 bits are dropped.
    void AlignToByte() { Drop(count_ % 8); }
    // Padding lies above the real bits, so having fewer bits left than were padded means some
    // padding was consumed. With 2 padding bytes, 16 bits left is still fine and 13 is an overrun.
    // Merely peeking past the end does not count, and once true it stays true, since Fill adds
    // equally to both sides.
    bool Overrun() const { return count_ < padding_ * 8; }

private:
    void Fill() {
        // Stopping above 56 keeps the shift below within 64 bits and leaves at least 57 bits,
        // enough for the largest Peek.
        while (count_ <= 56) {
            std::uint64_t byte = 0;
            if (p_ < end_) {
                byte = *p_++;
            } else {
                ++padding_;
            }
            buffer_ |= byte << count_;
            count_ += 8;
        }
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::uint64_t buffer_ = 0;
    int count_ = 0;    // bits in buffer_
    int padding_ = 0;  // zero bytes read past the end
};

constexpr int kMaxBits = 15;
constexpr int kFastBits = 9;
constexpr int kMaxSymbols = 288;
constexpr std::uint16_t kNoEntry = 0xFFFF;

// Huffman codes arrive first bit first but BitReader puts the first bit lowest, so codes must be
// mirrored for table lookup: 110 becomes 011.
std::uint32_t Reverse(std::uint32_t code, int bits) {
    std::uint32_t r = 0;
    for (int i = 0; i < bits; ++i, code >>= 1) r = (r << 1) | (code & 1);
    return r;
}

// A canonical Huffman code: a table for codes of up to kFastBits bits, and
// the first code of each length for the longer ones.
class Huffman {
public:
    // False when the lengths ask for more codes than there are.
    bool Build(const std::uint8_t* lengths, int n) {
        std::array<int, kMaxBits + 1> count{};
        for (int i = 0; i < n; ++i) ++count[lengths[i]];
        // Length 0 marks an unused symbol, which must not take up a code.
        count[0] = 0;
        fast_.fill(kNoEntry);
        std::array<std::uint32_t, kMaxBits + 1> next{};
        std::uint32_t code = 0;
        int index = 0;
        // Codes of one length are consecutive numbers, and the next length goes on from twice the
        // end of the last. Lengths {2, 1, 2} give symbol 1 the code 0, symbol 0 the code 10 and
        // symbol 2 the code 11.
        for (int len = 1; len <= kMaxBits; ++len) {
            next[len] = firstCode_[len] = code;
            firstIndex_[len] = index;
            code += count[len];
            // Three codes of length 1 make code 3, more than the 2 available. Too few codes are
            // accepted, and Decode reports the unused patterns.
            if (count[len] && code > (1u << len)) return false;
            limit_[len] = code << (16 - len);
            code <<= 1;
            index += count[len];
        }
        for (int i = 0; i < n; ++i) {
            const int len = lengths[i];
            if (len == 0) continue;
            // Position in order of length, then symbol. In the example above symbol 1 gets
            // position 0, symbol 0 position 1 and symbol 2 position 2.
            const int at = static_cast<int>(next[len] - firstCode_[len]) + firstIndex_[len];
            length_[at] = static_cast<std::uint8_t>(len);
            symbol_[at] = static_cast<std::uint16_t>(i);
            // A short code fills every slot whose low len bits match it, whatever bits follow: a
            // 2-bit code takes every fourth slot, 128 of 512. The slot holds the position, which
            // leads to both symbol_ and length_.
            if (len <= kFastBits)
                for (std::uint32_t j = Reverse(next[len], len); j < fast_.size(); j += 1u << len)
                    fast_[j] = static_cast<std::uint16_t>(at);
            ++next[len];
        }
        return true;
    }

    // The next symbol, or -1 for bits that are no code of this set.
    int Decode(BitReader& in) const {
        // Always peeks 16 bits, even if the code is shorter; only the code's own length is
        // dropped.
        const std::uint32_t bits = in.Peek(16);
        const std::uint16_t at = fast_[bits & (fast_.size() - 1)];
        if (at != kNoEntry) {
            in.Drop(length_[at]);
            return symbol_[at];
        }
        // Codes are packed from their first bit on: compare them left-aligned.
        const std::uint32_t k = Reverse(bits, 16);
        // A pattern without a table entry lies at or above the limits of all lengths up to
        // kFastBits, so the search can start one bit longer. The first limit above k gives the
        // length.
        int len = kFastBits + 1;
        while (len <= kMaxBits && k >= limit_[len]) ++len;
        if (len > kMaxBits) return -1;
        in.Drop(len);
        return symbol_[(k >> (16 - len)) - firstCode_[len] + firstIndex_[len]];
    }

private:
    std::array<std::uint16_t, 1 << kFastBits> fast_{};
    std::array<std::uint32_t, kMaxBits + 1> firstCode_{};
    std::array<int, kMaxBits + 1> firstIndex_{};
    std::array<std::uint32_t, kMaxBits + 1> limit_{};  // codes of a length lie below it, left-aligned to 16 bits
    std::array<std::uint16_t, kMaxSymbols> symbol_{};
    std::array<std::uint8_t, kMaxSymbols> length_{};
};

constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                      33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

class Inflater {
public:
    // Inflates into out[start .. start + limit).
    Inflater(std::span<const std::uint8_t> deflate, std::uint8_t* out, std::size_t limit)
        : in_(deflate), out_(out), end_(limit) {}

    std::size_t Size() const { return size_; }

    bool Run() {
        for (bool last = false; !last;) {
            last = in_.Bits(1) != 0;
            bool ok = false;
            switch (in_.Bits(2)) {
            case 0: ok = Stored(); break;
            case 1: ok = Fixed(); break;
            case 2: ok = Dynamic(); break;
            default: return false;
            }
            // Decoding may have run on padding zeros and seemed to succeed, so each block is also
            // tested for overrun.
            if (!ok || in_.Overrun()) return false;
        }
        in_.AlignToByte();
        std::uint32_t check = 0;
        // Unlike the other fields, the checksum is stored with its highest byte first.
        for (int i = 0; i < 4; ++i) check = (check << 8) | in_.Bits(8);
        return !in_.Overrun() && check == Adler32();
    }

private:
    bool Stored() {
        in_.AlignToByte();
        const std::uint32_t len = in_.Bits(16);
        // The length is followed by its complement: 0x0005 must come with 0xFFFA.
        if ((in_.Bits(16) ^ 0xFFFF) != len || size_ + len > end_) return false;
        for (std::uint32_t i = 0; i < len; ++i) out_[size_++] = static_cast<std::uint8_t>(in_.Bits(8));
        return true;
    }

    bool Fixed() {
        std::array<std::uint8_t, 288 + 30> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.begin() + 288, 8);
        std::fill(lengths.begin() + 288, lengths.end(), 5);
        Huffman literal, distance;
        // These constant lengths never ask for too many codes, so the result needs no test.
        // Literal symbols 286 and 287 and two of the 32 distance patterns have no meaning; Codes
        // rejects the former and Decode the latter.
        literal.Build(lengths.data(), 288);
        distance.Build(lengths.data() + 288, 30);
        return Codes(literal, distance);
    }

    bool Dynamic() {
        const int nLiteral = static_cast<int>(in_.Bits(5)) + 257;
        const int nDistance = static_cast<int>(in_.Bits(5)) + 1;
        const int nCodeLength = static_cast<int>(in_.Bits(4)) + 4;
        // The fields can express up to 288 and 32, but only 286 and 30 are valid, which is also
        // what the lengths array below can hold.
        if (nLiteral > 286 || nDistance > 30) return false;
        std::array<std::uint8_t, 19> codeLengths{};
        // Lengths not sent stay 0, so those symbols get no code.
        for (int i = 0; i < nCodeLength; ++i) codeLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(in_.Bits(3));
        Huffman lengthCode;
        if (!lengthCode.Build(codeLengths.data(), 19)) return false;

        // Both sets share one array because a repeat may run from the literal lengths into the
        // distance lengths.
        std::array<std::uint8_t, 286 + 30> lengths{};
        const int total = nLiteral + nDistance;
        for (int n = 0; n < total;) {
            const int symbol = lengthCode.Decode(in_);
            if (symbol < 0 || in_.Overrun()) return false;
            if (symbol < 16) {
                lengths[n++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t value = 0;
            int repeat = 0;
            // 16 repeats the previous length 3 to 6 times and so needs one before it; 17 writes 3
            // to 10 zeros and 18 writes 11 to 138.
            if (symbol == 16) {
                if (n == 0) return false;
                value = lengths[n - 1];
                repeat = 3 + static_cast<int>(in_.Bits(2));
            } else if (symbol == 17) {
                repeat = 3 + static_cast<int>(in_.Bits(3));
            } else {
                repeat = 11 + static_cast<int>(in_.Bits(7));
            }
            if (n + repeat > total) return false;
            while (repeat-- > 0) lengths[n++] = value;
        }
        if (lengths[256] == 0) return false;  // no end-of-block code
        Huffman literal, distance;
        if (!literal.Build(lengths.data(), nLiteral) || !distance.Build(lengths.data() + nLiteral, nDistance))
            return false;
        return Codes(literal, distance);
    }

    bool Codes(const Huffman& literal, const Huffman& distance) {
        for (;;) {
            int symbol = literal.Decode(in_);
            if (symbol < 0 || in_.Overrun()) return false;
            if (symbol < 256) {
                if (size_ == end_) return false;
                out_[size_++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            if (symbol == 256) return true;
            symbol -= 257;
            if (symbol >= static_cast<int>(kLengthBase.size())) return false;
            // Symbol 265 becomes index 8: base 11 plus one extra bit, so a length of 11 or 12. If
            // these extra bits overrun the input, the test after the next literal decode catches
            // it.
            const std::size_t length = kLengthBase[symbol] + in_.Bits(kLengthExtra[symbol]);
            const int d = distance.Decode(in_);
            if (d < 0 || d >= static_cast<int>(kDistanceBase.size())) return false;
            const std::size_t back = kDistanceBase[d] + in_.Bits(kDistanceExtra[d]);
            // A match may reach back only to the start of this stream's output, not into bytes
            // that were in the vector earlier. Subtracting size_ from end_ cannot wrap, as size_
            // never exceeds end_.
            if (back > size_ || length > end_ - size_) return false;
            // The copy may overlap what it writes: byte by byte.
            for (std::uint8_t *to = out_ + size_, *stop = to + length; to != stop; ++to) *to = *(to - back);
            size_ += length;
        }
    }

    std::uint32_t Adler32() const {
        constexpr std::uint32_t kBase = 65521;
        constexpr std::size_t kRun = 5552;  // the most bytes before the sums can overflow
        std::uint32_t a = 1, b = 0;
        for (std::size_t i = 0; i < size_;) {
            const std::size_t stop = std::min(size_, i + kRun);
            for (; i < stop; ++i) {
                a += out_[i];
                b += a;
            }
            // Reducing once per run instead of per byte gives the same sums with far fewer
            // divisions.
            a %= kBase;
            b %= kBase;
        }
        return (b << 16) | a;
    }

    BitReader in_;
    std::uint8_t* out_;
    std::size_t end_;
    std::size_t size_ = 0;
};

}  // namespace

// Appends at most limit bytes to out; on failure out returns to its former size. The input must
// not lie in out's own storage, which resize may move.
bool ZlibInflate(std::span<const std::uint8_t> in, std::size_t limit, std::vector<std::uint8_t>& out) {
    if (in.size() < 2 + 4) return false;
    const unsigned cmf = in[0], flg = in[1];
    const bool deflate = (cmf & 0x0F) == 8 && (cmf >> 4) <= 7;
    const bool dictionary = (flg & 0x20) != 0;
    // The two header bytes, read as one big-endian number, must be a multiple of 31: 0x78 0x9C is
    // 30876 = 31 * 996.
    if (!deflate || dictionary || ((cmf << 8) | flg) % 31 != 0) return false;
    const std::size_t start = out.size();
    // The full limit is reserved up front because Inflater holds a raw pointer, which a later
    // resize could invalidate.
    out.resize(start + limit);
    Inflater inflater(in.subspan(2), out.data() + start, limit);
    const bool ok = inflater.Run();
    out.resize(start + (ok ? inflater.Size() : 0));
    return ok;
}

}  // namespace glow
