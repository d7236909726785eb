/*
 * Parses a PE file held in memory and collects its resources into a flat list. The headers give
 * the section table and the address of the resource directory; a recursive walk then descends
 * through type, name and language and copies the data at each leaf. Reads of numbers go through a
 * bounds-checked reader, so a cut-off file ends in an exception. The sections must be loaded
 * before any address is translated, and the resource root must be set before the walk, since both
 * are shared through members.
 */
#include "pe_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarnwick::pe {

namespace {

constexpr std::size_t kResourceDirectoryIndex = 2;
constexpr int kResourceLevels = 3;  // type, name, language

// Reads little-endian numbers at absolute file offsets. It holds a reference, so the bytes must
// outlive it.
class Reader {
public:
    explicit Reader(const Bytes& b) : b_(b) {}
    std::uint32_t u8(std::size_t at) const { return byte(at); }
    std::uint32_t u16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    void need(std::size_t at, std::size_t size) const {
        // Subtracts instead of adding at + size, which could wrap around for a huge value and pass
        // the test.
        if (at > b_.size() || size > b_.size() - at) throw std::runtime_error("truncated file");
    }

private:
    std::uint32_t byte(std::size_t at) const {
        need(at, 1);
        return b_[at];
    }
    const Bytes& b_;
};

struct Section {
    std::uint32_t rva, virtual_size, raw_offset, raw_size;
};

// Holds the state of a single parse and refers to the caller's bytes, which must stay alive until
// parse returns.
class Image {
public:
    explicit Image(const Bytes& file) : file_(file), r_(file) {}

    PeImage parse() {
        if (r_.u16(0) != 0x5A4D) throw std::runtime_error("no MZ header");
        // The field at 0x3C holds the file offset of the PE signature; the offsets that follow
        // count from there.
        const std::size_t pe = r_.u32(0x3C);
        if (r_.u32(pe) != 0x00004550) throw std::runtime_error("no PE signature");
        PeImage out;
        out.machine = static_cast<std::uint16_t>(r_.u16(pe + 4));
        const std::size_t sections = r_.u16(pe + 6);
        const std::size_t optional_size = r_.u16(pe + 20);
        const std::size_t opt = pe + 24;
        const std::uint32_t magic = r_.u16(opt);
        if (magic != 0x10B && magic != 0x20B) throw std::runtime_error("unknown optional header");
        out.is_64bit = magic == 0x20B;
        out.subsystem = static_cast<std::uint16_t>(r_.u16(opt + 68));
        // The 64-bit optional header has wider fields before this point, so the directory count
        // and the directories sit 16 bytes further on.
        const std::size_t dir_count = r_.u32(opt + (out.is_64bit ? 108 : 92));
        const std::size_t dirs = opt + (out.is_64bit ? 112 : 96);
        for (std::size_t i = 0; i < sections; ++i) {
            // The section table starts after the optional header's stated size, not after a fixed
            // one; each entry takes 40 bytes.
            const std::size_t s = opt + optional_size + i * 40;
            sections_.push_back({r_.u32(s + 12), r_.u32(s + 8), r_.u32(s + 20), r_.u32(s + 16)});
        }
        if (dir_count > kResourceDirectoryIndex) {
            const std::uint32_t rva = r_.u32(dirs + kResourceDirectoryIndex * 8);
            // An address of 0 means there is no resource directory, which leaves the list empty
            // and is not an error.
            if (rva != 0) {
                root_ = offset_of(rva);
                walk(0, 0, {}, out.resources);
            }
        }
        return out;
    }

private:
    // Turns a memory address into a file offset. In a section at 0x5000 whose data starts at
    // 0x3000 in the file, address 0x5010 becomes 0x3010.
    std::size_t offset_of(std::uint32_t rva) const {
        for (const Section& s : sections_) {
            // A section may be larger in memory than in the file. An address in that extra part
            // belongs to the section but has no bytes to read, so it gets an error of its own.
            const std::uint32_t span = std::max(s.virtual_size, s.raw_size);
            if (rva >= s.rva && rva - s.rva < span) {
                if (rva - s.rva >= s.raw_size) throw std::runtime_error("address outside the file data");
                return s.raw_offset + (rva - s.rva);
            }
        }
        throw std::runtime_error("address in no section");
    }

    // The top bit tells a string from a number. The remaining bits of a string are its offset from
    // the resource root, where a 16-bit length stands before the UTF-16 units, without a
    // terminator.
    ResId entry_id(std::uint32_t field) const {
        if ((field & 0x80000000u) == 0) return {static_cast<std::uint16_t>(field)};
        const std::size_t at = root_ + (field & 0x7FFFFFFFu);
        const std::size_t length = r_.u16(at);
        std::u16string name;
        for (std::size_t i = 0; i < length; ++i) name.push_back(static_cast<char16_t>(r_.u16(at + 2 + 2 * i)));
        return {name};
    }

    // Offsets inside the tree count from the resource root. The path is passed by value, so
    // sibling branches do not see each other's entries.
    void walk(std::size_t dir, int level, std::vector<ResId> path, std::vector<Resource>& out) {
        // The level check already limits the depth; this limits the number of directories, as
        // entries may point to the same one repeatedly.
        if (++visited_ > 100000) throw std::runtime_error("resource directory loops");
        const std::size_t at = root_ + dir;
        // Named and numbered entries are counted separately but stored in one run.
        const std::size_t count = r_.u16(at + 12) + r_.u16(at + 14);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t e = at + 16 + i * 8;
            const std::uint32_t id = r_.u32(e), target = r_.u32(e + 4);
            const bool subdir = (target & 0x80000000u) != 0;
            // Directories are allowed on the first two levels and data only on the third, so a
            // leaf has exactly three path elements and here[2] exists.
            if (subdir != (level + 1 < kResourceLevels)) throw std::runtime_error("unexpected resource tree shape");
            auto here = path;
            here.push_back(entry_id(id));
            if (subdir) {
                walk(target & 0x7FFFFFFFu, level + 1, here, out);
                continue;
            }
            const std::size_t data_entry = root_ + target;
            // Unlike the offsets in the tree, the data's position is an image address and has to
            // be translated through the sections.
            const std::size_t data_at = offset_of(r_.u32(data_entry));
            const std::size_t size = r_.u32(data_entry + 4);
            // Has to come before the copy below, whose iterators are not checked.
            r_.need(data_at, size);
            const auto* lang = std::get_if<std::uint16_t>(&here[2].value);
            if (lang == nullptr) throw std::runtime_error("named resource language");
            out.push_back({here[0], here[1], *lang,
                           Bytes(file_.begin() + static_cast<std::ptrdiff_t>(data_at),
                                 file_.begin() + static_cast<std::ptrdiff_t>(data_at + size))});
        }
    }

    const Bytes& file_;
    Reader r_;
    std::vector<Section> sections_;
    std::size_t root_ = 0;
    std::size_t visited_ = 0;
};

}  // namespace

ResId ResId::parse(const std::string& text) {
    // At most five digits, so stoul cannot overflow. 65535 becomes a number, whereas 65536 falls
    // through and becomes a string.
    if (!text.empty() && text.size() <= 5 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const unsigned long v = std::stoul(text);
        if (v <= 0xFFFF) return {static_cast<std::uint16_t>(v)};
    }
    return {std::u16string(text.begin(), text.end())};
}

std::string ResId::text() const {
    if (const auto* n = std::get_if<std::uint16_t>(&value)) return std::to_string(*n);
    std::string s;
    // Meant for display: a unit beyond ASCII becomes '?', so different names may print alike.
    for (char16_t c : std::get<std::u16string>(value)) s.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return s;
}

PeImage parse_pe(const Bytes& file) { return Image(file).parse(); }

// An empty file gives an empty vector, which parse_pe then rejects as truncated.
Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tarnwick::pe
