/*
 * Packs bytes into a zlib stream: tokenize splits the input into literals and back references, and
 * encode writes them as one fixed-Huffman block, then the bytes past a cut as stored blocks, then
 * the Adler-32. A full compression puts the cut at the end of the data. The sized variant works
 * out the stream length for one cut after another from the token bit counts and encodes when a
 * length fits. token_bits and deflate_size must therefore stay in step with what encode writes.
 */
#include "deflate.h"

#include <algorithm>
#include <array>

namespace tarnwick::png {

namespace {

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kMaxChain = 1024;
constexpr std::size_t kStoredMax = 65535;
constexpr std::size_t kZlibOverhead = 2 + 4;  // header and Adler-32

// Entry i belongs to symbol 257 + i. Length 20 falls under base 19 at index 12, so it is symbol
// 269 with 2 extra bits holding 1.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase = {1,   2,   3,   4,    5,    7,    9,    13,   17,    25,
                                                     33,  49,  65,  97,   129,  193,  257,  385,  513,   769,
                                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct Token {
    std::size_t start;
    std::uint16_t length;  // 0 for a literal
    std::uint16_t value;   // the literal byte or the match distance
};

// Takes the last base not above the length. The scan relies on a length of at least 3, as no entry
// stops it below that.
std::size_t length_code(std::size_t length) {
    std::size_t i = kLengthBase.size() - 1;
    while (kLengthBase[i] > length) --i;
    return i;
}

std::size_t dist_code(std::size_t dist) {
    std::size_t i = kDistBase.size() - 1;
    while (kDistBase[i] > dist) --i;
    return i;
}

// Fixed-code length of literal/length symbol `sym`.
unsigned fixed_bits(unsigned sym) { return sym < 144 ? 8 : sym < 256 ? 9 : sym < 280 ? 7 : 8; }

unsigned fixed_code(unsigned sym) {
    if (sym < 144) return 0x30 + sym;
    if (sym < 256) return 0x190 + (sym - 144);
    if (sym < 280) return sym - 256;
    return 0xC0 + (sym - 280);
}

// Counts what encode emits for one token: a match of length 3 at distance 1 costs 7 + 0 + 5 + 0 =
// 12 bits.
std::size_t token_bits(const Token& t) {
    if (t.length == 0) return fixed_bits(t.value);
    const std::size_t lc = length_code(t.length), dc = dist_code(t.value);
    return fixed_bits(257 + static_cast<unsigned>(lc)) + kLengthExtra[lc] + 5 + kDistExtra[dc];
}

std::vector<Token> tokenize(const Bytes& data) {
    std::vector<Token> tokens;
    constexpr std::size_t kHashSize = 1 << 15;
    // head holds the newest position for each hash, and prev links a position to the one before it
    // with the same hash; -1 ends a chain.
    std::vector<std::ptrdiff_t> head(kHashSize, -1), prev(data.size(), -1);
    auto hash = [&](std::size_t i) {
        return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1);
    };
    auto insert = [&](std::size_t i) {
        if (i + kMinMatch > data.size()) return;
        const std::size_t h = hash(i);
        prev[i] = head[h];
        head[h] = static_cast<std::ptrdiff_t>(i);
    };
    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t best_len = 0, best_dist = 0;
        if (i + kMinMatch <= data.size()) {
            const std::size_t limit = std::min(kMaxMatch, data.size() - i);
            std::size_t chain = 0;
            // Candidates come newest first, so distances only grow and the first one outside the
            // window ends the search. Different bytes can share a hash, hence the byte comparison
            // below.
            for (std::ptrdiff_t j = head[hash(i)]; j >= 0 && i - j <= kWindow && chain < kMaxChain;
                 j = prev[j], ++chain) {
                // The match may run past i into the bytes it is producing: after one literal, a
                // run of equal bytes becomes matches at distance 1.
                std::size_t n = 0;
                while (n < limit && data[j + n] == data[i + n]) ++n;
                // Strictly longer, so that equal lengths keep the nearer match, whose distance
                // never needs more extra bits.
                if (n > best_len) {
                    best_len = n;
                    best_dist = i - j;
                    if (n == limit) break;
                }
            }
        }
        if (best_len >= kMinMatch) {
            tokens.push_back({i, static_cast<std::uint16_t>(best_len), static_cast<std::uint16_t>(best_dist)});
            // Positions inside the match join the chains too, so later matches can start there.
            for (std::size_t k = 0; k < best_len; ++k) insert(i + k);
            i += best_len;
        } else {
            tokens.push_back({i, 0, data[i]});
            insert(i);
            ++i;
        }
    }
    return tokens;
}

// used_ counts the bits taken in the last byte; 0 makes the next bit open a new one. byte appends
// without looking at used_, so bits may follow it only when used_ is 0.
class BitWriter {
public:
    void bits(std::uint32_t value, unsigned count) {  // least significant bit first
        for (unsigned k = 0; k < count; ++k) {
            if (used_ == 0) out_.push_back(0);
            out_.back() |= static_cast<std::uint8_t>(((value >> k) & 1) << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    void huffman(unsigned code, unsigned count) {  // Huffman codes go most significant bit first
        for (unsigned k = count; k-- > 0;) bits((code >> k) & 1, 1);
    }
    void symbol(unsigned sym) { huffman(fixed_code(sym), fixed_bits(sym)); }
    void align() { used_ = 0; }
    void byte(std::uint8_t b) { out_.push_back(b); }
    Bytes take() { return std::move(out_); }

private:
    Bytes out_;
    unsigned used_ = 0;
};

// Tokens that cover data[0, cut): whole tokens, then the part of the one that
// straddles the cut (a shorter match or literals).
std::vector<Token> head_tokens(const std::vector<Token>& tokens, const Bytes& data, std::size_t cut) {
    std::vector<Token> out;
    for (const Token& t : tokens) {
        const std::size_t len = t.length == 0 ? 1 : t.length;
        if (t.start + len <= cut) {
            out.push_back(t);
            continue;
        }
        if (t.start < cut) {
            const std::size_t left = cut - t.start;
            if (left >= kMinMatch) {
                // A prefix of a match is still a match at the same distance.
                out.push_back({t.start, static_cast<std::uint16_t>(left), t.value});
            } else {
                // Fewer than 3 bytes have no length symbol, so they go out as literals.
                for (std::size_t k = 0; k < left; ++k) out.push_back({t.start + k, 0, data[t.start + k]});
            }
        }
        break;
    }
    return out;
}

std::size_t stored_blocks(std::size_t tail) { return (tail + kStoredMax - 1) / kStoredMax; }

// Bytes of the deflate data for a cut, given the fixed block's symbol bits.
std::size_t deflate_size(std::size_t symbol_bits, std::size_t tail) {
    // Three bits of block header come before the tokens and the 7-bit end-of-block symbol after
    // them.
    const std::size_t fixed_bits_total = 3 + symbol_bits + 7;
    if (tail == 0) return (fixed_bits_total + 7) / 8;
    // The 3 header bits of the first stored block follow the fixed block directly, then come
    // padding and 4 length bytes; each further block costs 5. With 100 symbol bits and a tail of
    // 10, 113 bits round up to 15 bytes, and 15 + 4 + 10 = 29.
    return (fixed_bits_total + 3 + 7) / 8 + 4 + (stored_blocks(tail) - 1) * 5 + tail;
}

Bytes encode(const std::vector<Token>& tokens, const Bytes& data, std::size_t cut) {
    BitWriter w;
    w.byte(0x78);  // deflate, 32 KiB window
    w.byte(0x01);  // no dictionary; check bits make the header a multiple of 31
    const std::size_t tail = data.size() - cut;
    w.bits(tail == 0 ? 1 : 0, 1);
    w.bits(1, 2);  // fixed Huffman codes
    for (const Token& t : head_tokens(tokens, data, cut)) {
        if (t.length == 0) {
            w.symbol(t.value);
            continue;
        }
        const std::size_t lc = length_code(t.length), dc = dist_code(t.value);
        w.symbol(257 + static_cast<unsigned>(lc));
        w.bits(static_cast<std::uint32_t>(t.length - kLengthBase[lc]), kLengthExtra[lc]);
        w.huffman(static_cast<unsigned>(dc), 5);
        w.bits(static_cast<std::uint32_t>(t.value - kDistBase[dc]), kDistExtra[dc]);
    }
    w.symbol(256);
    for (std::size_t pos = cut; pos < data.size();) {
        const std::size_t n = std::min(kStoredMax, data.size() - pos);
        w.bits(pos + n == data.size() ? 1 : 0, 1);
        w.bits(0, 2);
        w.align();
        // The length goes low byte first, followed by its complement, which decoders compare with
        // it.
        w.byte(static_cast<std::uint8_t>(n));
        w.byte(static_cast<std::uint8_t>(n >> 8));
        w.byte(static_cast<std::uint8_t>(~n));
        w.byte(static_cast<std::uint8_t>(~n >> 8));
        for (std::size_t k = 0; k < n; ++k) w.byte(data[pos + k]);
        pos += n;
    }
    // The checksum covers the whole input, not the compressed bytes, and goes out high byte first.
    // byte starts a fresh byte even if the block ended inside one.
    const std::uint32_t check = adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8) w.byte(static_cast<std::uint8_t>(check >> shift));
    return w.take();
}

std::size_t symbol_bits(const std::vector<Token>& tokens, const Bytes& data, std::size_t cut) {
    std::size_t bits = 0;
    for (const Token& t : head_tokens(tokens, data, cut)) bits += token_bits(t);
    return bits;
}

}  // namespace

std::uint32_t adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

Bytes zlib_compress(const Bytes& data) {
    const auto tokens = tokenize(data);
    return encode(tokens, data, data.size());
}

std::optional<Bytes> zlib_compress_to_size(const Bytes& data, std::size_t size) {
    if (size < kZlibOverhead) return std::nullopt;
    const auto tokens = tokenize(data);
    // Symbol bits of the whole tokens that end at or before each position.
    std::vector<std::size_t> prefix_bits(tokens.size() + 1, 0);
    for (std::size_t i = 0; i < tokens.size(); ++i) prefix_bits[i + 1] = prefix_bits[i] + token_bits(tokens[i]);
    // t only moves down as the cut does, so the search goes over the tokens once for all cuts.
    std::size_t t = tokens.size();
    // The longest compressed head that gives the size: the stored tail stays short.
    for (std::size_t cut = data.size() + 1; cut-- > 0;) {
        while (t > 0 && tokens[t - 1].start >= cut) --t;
        // tokens[0, t) start before the cut; only tokens[t - 1] may straddle it.
        std::size_t bits = 0;
        if (t > 0) {
            const Token& last = tokens[t - 1];
            const std::size_t len = last.length == 0 ? 1 : last.length;
            bits = last.start + len <= cut ? prefix_bits[t]
                                           : prefix_bits[t - 1] + symbol_bits({last}, data, cut);
        }
        if (deflate_size(bits, data.size() - cut) + kZlibOverhead == size) {
            Bytes out = encode(tokens, data, cut);
            if (out.size() == size) return out;
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick::png
