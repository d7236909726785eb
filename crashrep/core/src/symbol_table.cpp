/*
 * Stores functions and line records compactly and finds the symbol for an offset. Names and files
 * are kept once each in one long string, and the records refer to them by index. The constructor
 * pools the texts, then sorts and checks the records; the lookups depend on that order and on
 * functions that do not overlap. Results are expanded into symbols with their own strings, so they
 * do not depend on the table's lifetime.
 */
#include "crashrep/symbol_table.h"

#include <algorithm>
#include <unordered_map>

namespace crashrep {

SymbolTable::SymbolTable(std::vector<FunctionSymbol> functions, std::vector<LineSymbol> lines) {
    // The keys are views into the caller's vectors, which outlive this map. Views into text_ would
    // dangle whenever it grows.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    auto id = [&](std::string_view s) {
        // The next free index is offered as the id, and a text seen before keeps its old one.
        // AddText must follow at once for a new text, so that it lands on exactly that index.
        auto [it, added] = ids.emplace(s, static_cast<std::uint32_t>(ends_.size()));
        if (added) AddText(s);
        return it->second;
    };
    functions_.reserve(functions.size());
    for (const FunctionSymbol& f : functions) functions_.push_back({f.start, f.size, id(f.name), id(f.file), f.line});
    lines_.reserve(lines.size());
    for (const LineSymbol& l : lines) lines_.push_back({l.address, id(l.file), l.line});
    SortAndCheck();
}

std::uint32_t SymbolTable::AddText(std::string_view s) {
    text_.append(s);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    return static_cast<std::uint32_t>(ends_.size() - 1);
}

// Only the ends are stored, and a text begins where the one before it ends. After "ab" and "c" the
// ends are 2 and 3, so index 1 gives the one character from 2.
std::string_view SymbolTable::Text(std::uint32_t index) const {
    const std::uint32_t begin = index ? ends_[index - 1] : 0;
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

void SymbolTable::SortAndCheck() {
    std::sort(functions_.begin(), functions_.end(),
              [](const FunctionRecord& a, const FunctionRecord& b) { return a.start < b.start; });
    std::sort(lines_.begin(), lines_.end(), [](const LineRecord& a, const LineRecord& b) { return a.address < b.address; });
    // 64 bits wide, so that start plus size cannot wrap: a function at 0xFFFFFFF0 of size 0x10
    // ends at exactly 4 GB and is still allowed.
    std::uint64_t end = 0;
    for (const FunctionRecord& f : functions_) {
        const auto fail = [&](const char* what) {
            throw SymbolTableError("function " + std::string(Text(f.name)) + what);
        };
        if (f.size == 0) fail(" has size 0");
        // Functions may touch, as the end is exclusive, but must not overlap, or RecordAt could
        // find the wrong one.
        if (f.start < end) fail(" overlaps the one before it");
        end = std::uint64_t{f.start} + f.size;
        if (end > UINT32_MAX + std::uint64_t{1}) fail(" ends past 4 GB");
    }
    // After sorting, equal addresses are neighbours, so comparing pairs is enough.
    for (std::size_t i = 1; i < lines_.size(); ++i)
        if (lines_[i].address == lines_[i - 1].address)
            throw SymbolTableError("two line records at offset " + std::to_string(lines_[i].address));
}

FunctionSymbol SymbolTable::Expand(const FunctionRecord& f) const {
    return {f.start, f.size, std::string(Text(f.name)), std::string(Text(f.file)), f.line};
}

std::vector<FunctionSymbol> SymbolTable::Functions() const {
    std::vector<FunctionSymbol> out;
    out.reserve(functions_.size());
    for (const FunctionRecord& f : functions_) out.push_back(Expand(f));
    return out;
}

std::vector<LineSymbol> SymbolTable::Lines() const {
    std::vector<LineSymbol> out;
    out.reserve(lines_.size());
    for (const LineRecord& l : lines_) out.push_back({l.address, std::string(Text(l.file)), l.line});
    return out;
}

const SymbolTable::FunctionRecord* SymbolTable::RecordAt(std::uint32_t rva) const {
    // Finds the first function that starts after the offset; the one before it is the only one
    // that can contain it.
    auto f = std::upper_bound(functions_.begin(), functions_.end(), rva,
                              [](std::uint32_t a, const FunctionRecord& s) { return a < s.start; });
    if (f == functions_.begin()) return nullptr;
    --f;
    // The start is not above rva here, so the difference cannot wrap. With start 0x1000 and size
    // 0x20, 0x101F is inside and 0x1020 is not.
    return rva - f->start < f->size ? &*f : nullptr;
}

std::optional<FunctionSymbol> SymbolTable::FunctionAt(std::uint32_t rva) const {
    const FunctionRecord* f = RecordAt(rva);
    if (!f) return std::nullopt;
    return Expand(*f);
}

std::optional<SymbolMatch> SymbolTable::Lookup(std::uint32_t rva) const {
    const FunctionRecord* f = RecordAt(rva);
    if (!f) return std::nullopt;
    // The function's own file stands until a line record replaces it.
    SymbolMatch m{std::string(Text(f->name)), f->start, std::string(Text(f->file)), 0, f->line};
    auto l = std::upper_bound(lines_.begin(), lines_.end(), rva,
                              [](std::uint32_t a, const LineRecord& s) { return a < s.address; });
    // The nearest record at or before the offset counts only if it lies within this function; one
    // from an earlier function would give a wrong file and line.
    if (l != lines_.begin() && std::prev(l)->address >= f->start) {
        m.file = Text(std::prev(l)->file);
        m.line = std::prev(l)->line;
    }
    return m;
}

}  // namespace crashrep
