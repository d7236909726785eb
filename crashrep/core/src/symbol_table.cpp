#include "crashrep/symbol_table.h"

#include <algorithm>

namespace crashrep {

SymbolTable::SymbolTable(std::vector<FunctionSymbol> functions, std::vector<LineSymbol> lines)
    : functions_(std::move(functions)), lines_(std::move(lines)) {
    std::sort(functions_.begin(), functions_.end(),
              [](const FunctionSymbol& a, const FunctionSymbol& b) { return a.start < b.start; });
    std::sort(lines_.begin(), lines_.end(), [](const LineSymbol& a, const LineSymbol& b) { return a.address < b.address; });
    std::uint64_t end = 0;
    for (const FunctionSymbol& f : functions_) {
        if (f.size == 0) throw SymbolTableError("function " + f.name + " has size 0");
        if (f.start < end) throw SymbolTableError("function " + f.name + " overlaps the one before it");
        end = std::uint64_t{f.start} + f.size;
        if (end > UINT32_MAX + std::uint64_t{1}) throw SymbolTableError("function " + f.name + " ends past 4 GB");
    }
    for (std::size_t i = 1; i < lines_.size(); ++i)
        if (lines_[i].address == lines_[i - 1].address)
            throw SymbolTableError("two line records at offset " + std::to_string(lines_[i].address));
}

std::optional<SymbolMatch> SymbolTable::Lookup(std::uint32_t rva) const {
    auto f = std::upper_bound(functions_.begin(), functions_.end(), rva,
                              [](std::uint32_t a, const FunctionSymbol& s) { return a < s.start; });
    if (f == functions_.begin()) return std::nullopt;
    --f;
    if (rva - f->start >= f->size) return std::nullopt;
    SymbolMatch m{f->name, f->start, f->file, 0, f->line};
    auto l = std::upper_bound(lines_.begin(), lines_.end(), rva,
                              [](std::uint32_t a, const LineSymbol& s) { return a < s.address; });
    if (l != lines_.begin() && std::prev(l)->address >= f->start) {
        m.file = std::prev(l)->file;
        m.line = std::prev(l)->line;
    }
    return m;
}

}  // namespace crashrep
