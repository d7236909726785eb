/*
 * Writes a symbol table as a compact byte stream and reads it back. The layout is signature,
 * version, string table, functions, line records and a CRC-32 of all that. Numbers are varints,
 * and positions are stored as distances from the previous record, which keeps them short and
 * relies on the sorted order of the table. Parse checks the checksum first and then limits each
 * number to its valid range, so it restores the table's rules without sorting again.
 */
#include <zlib.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "crashrep/symbol_table.h"

namespace crashrep {

namespace {

constexpr std::string_view kMagic = "TWST";
constexpr std::uint8_t kVersion = 1;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

class Writer {
public:
    void Varint(std::uint64_t v) {
        // Seven bits per byte, lowest first, with the top bit set if more follow: 300 becomes 0xAC
        // 0x02. The loop runs at least once, so 0 still takes one byte.
        do {
            const auto low = static_cast<std::uint8_t>(v & 0x7F);
            v >>= 7;
            out_.push_back(v ? (low | 0x80) : low);
        } while (v);
    }
    // Moves the sign into the lowest bit, so small steps either way stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    void Signed(std::int64_t v) { Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void Bytes(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }
    void Le32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& Out() { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw SymbolTableError("symbol table: " + what + " (at byte " + std::to_string(at_) + ")");
    }
    std::size_t Left() const { return in_.size() - at_; }

    std::uint64_t Varint(std::uint64_t max, const char* what) {
        std::uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            if (Left() == 0) Fail(std::string("the data ends inside ") + what);
            if (shift > 63) Fail(std::string(what) + " is too long");
            const std::uint8_t b = in_[at_++];
            // The tenth byte has room for one bit only. A larger value, or a continuation bit,
            // would not fit into 64 bits.
            if (shift == 63 && b > 1) Fail(std::string(what) + " is too long");
            v |= std::uint64_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) break;
        }
        if (v > max) Fail(std::string(what) + " is out of range");
        return v;
    }
    std::int64_t Signed(const char* what) {
        const std::uint64_t z = Varint(UINT64_MAX, what);
        // Undoes Writer::Signed: 3 is 1 with the sign bit set, and 1 ^ -1 is -2.
        return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    }
    // A count of records that take at least one byte each cannot pass the data's end.
    std::size_t Count(const char* what) { return static_cast<std::size_t>(Varint(Left(), what)); }
    // The view points into the input and is valid only as long as that is. The length is checked
    // before at_ moves, so at_ never passes the end and Left cannot wrap.
    std::string_view Bytes(std::size_t n, const char* what) {
        if (n > Left()) Fail(std::string("the data ends inside ") + what);
        std::string_view s(reinterpret_cast<const char*>(in_.data() + at_), n);
        at_ += n;
        return s;
    }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

std::uint32_t Index(std::map<std::string_view, std::uint32_t>& ids, std::vector<std::string_view>& strings,
                    std::string_view s) {
    // Texts are numbered in the order they are first met, so equal texts share one entry.
    auto [it, added] = ids.emplace(s, static_cast<std::uint32_t>(strings.size()));
    if (added) strings.push_back(s);
    return it->second;
}

}  // namespace

std::vector<std::uint8_t> SymbolTable::Serialize() const {
    std::map<std::string_view, std::uint32_t> ids;
    std::vector<std::string_view> strings;
    std::vector<std::uint32_t> functionIds, lineIds;
    // The ids are collected in a pass of their own, because the string table has to be written
    // before the records that refer to it.
    for (const FunctionRecord& f : functions_) {
        functionIds.push_back(Index(ids, strings, Text(f.name)));
        functionIds.push_back(Index(ids, strings, Text(f.file)));
    }
    for (const LineRecord& l : lines_) lineIds.push_back(Index(ids, strings, Text(l.file)));

    Writer w;
    w.Bytes(kMagic);
    w.Out().push_back(kVersion);
    w.Varint(strings.size());
    for (std::string_view s : strings) {
        w.Varint(s.size());
        w.Bytes(s);
    }
    w.Varint(functions_.size());
    std::uint64_t end = 0;
    for (std::size_t i = 0; i < functions_.size(); ++i) {
        const FunctionRecord& f = functions_[i];
        // The gap after the previous function, never negative because the functions are sorted and
        // apart. Functions at 0x1000 of size 0x20 and at 0x1030 store 0x1000 and then 0x10.
        w.Varint(f.start - end);
        w.Varint(f.size);
        w.Varint(functionIds[2 * i]);
        w.Varint(functionIds[2 * i + 1]);
        w.Varint(f.line);
        end = std::uint64_t{f.start} + f.size;
    }
    w.Varint(lines_.size());
    std::uint32_t address = 0, line = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineRecord& l = lines_[i];
        w.Varint(l.address - address);
        w.Varint(lineIds[i]);
        // Unlike addresses, line numbers may go down from one record to the next, so their
        // difference is signed.
        w.Signed(std::int64_t{l.line} - line);
        address = l.address;
        line = l.line;
    }
    // The checksum is computed before Le32 appends anything, so it covers all the bytes before
    // itself.
    w.Le32(Crc32(w.Out()));
    // Out() returns a reference, so without the move the whole buffer would be copied.
    return std::move(w.Out());
}

SymbolTable SymbolTable::Parse(std::span<const std::uint8_t> bytes) {
    // Signature, version and checksum take 9 bytes; with fewer, the subtraction below could wrap.
    if (bytes.size() < kMagic.size() + 1 + 4) throw SymbolTableError("symbol table: too short");
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    std::uint32_t stored = 0;
    // Read from the last byte to the first, which rebuilds the little-endian number that Le32
    // wrote.
    for (int i = 3; i >= 0; --i) stored = stored << 8 | bytes[body.size() + static_cast<std::size_t>(i)];
    if (stored != Crc32(body)) throw SymbolTableError("symbol table: checksum mismatch (damaged, or the wrong key)");

    Reader r(body);
    if (r.Bytes(kMagic.size(), "the signature") != kMagic) r.Fail("no symbol table signature");
    if (r.Bytes(1, "the version")[0] != static_cast<char>(kVersion)) r.Fail("unknown format version");
    SymbolTable t;
    // Count allows no more entries than bytes are left, so a wrong count cannot ask for memory out
    // of proportion to the input.
    t.ends_.resize(r.Count("the string count"));
    for (std::uint32_t& end : t.ends_) {
        t.text_.append(r.Bytes(r.Varint(r.Left(), "a string length"), "a string"));
        end = static_cast<std::uint32_t>(t.text_.size());
    }
    t.text_.shrink_to_fit();
    auto text = [&](const char* what) -> std::uint32_t {
        // With an empty string table, size() - 1 would wrap to a huge limit and let any index
        // through.
        if (t.ends_.empty()) r.Fail(std::string(what) + " without a string table");
        return static_cast<std::uint32_t>(r.Varint(t.ends_.size() - 1, what));
    };

    t.functions_.resize(r.Count("the function count"));
    std::uint64_t end = 0;
    constexpr std::uint64_t kSpace = std::uint64_t{UINT32_MAX} + 1;  // the 32-bit offsets
    for (FunctionRecord& f : t.functions_) {
        // At 4 GB the limit UINT32_MAX - end in the next step would wrap round, so this case has
        // to be refused first.
        if (end == kSpace) r.Fail("a function after one that ends at 4 GB");
        const std::uint64_t start = end + r.Varint(UINT32_MAX - end, "a function's start");
        f.start = static_cast<std::uint32_t>(start);
        // From start 0 the space left is 2^32, one more than the size field can hold, hence the
        // smaller limit. From 0xFFFFFFF0 at most 0x10 is left.
        f.size = static_cast<std::uint32_t>(r.Varint(std::min<std::uint64_t>(UINT32_MAX, kSpace - start), "a function's size"));
        if (f.size == 0) r.Fail("a function of size 0");
        f.name = text("a function's name");
        f.file = text("a function's file");
        f.line = static_cast<std::uint32_t>(r.Varint(UINT32_MAX, "a function's line"));
        end = start + f.size;
    }

    t.lines_.resize(r.Count("the line count"));
    std::uint64_t address = 0;
    std::int64_t line = 0;
    for (std::size_t i = 0; i < t.lines_.size(); ++i) {
        const std::uint64_t delta = r.Varint(UINT32_MAX - address, "a line record's address");
        // A distance of 0 is fine for the first record only, which may lie at address 0.
        if (i > 0 && delta == 0) r.Fail("two line records at one address");
        address += delta;
        t.lines_[i].address = static_cast<std::uint32_t>(address);
        t.lines_[i].file = text("a line record's file");
        const std::int64_t step = r.Signed("a line record's line");
        // The step is compared with the room left on each side instead of being added first, since
        // an extreme step could overflow the sum.
        if (step < -line || step > std::int64_t{UINT32_MAX} - line) r.Fail("a line number out of range");
        line += step;
        t.lines_[i].line = static_cast<std::uint32_t>(line);
    }
    if (r.Left() != 0) r.Fail("bytes after the line records");
    // Read as deltas, the records are already in order, apart and within 4 GB.
    return t;
}

}  // namespace crashrep
