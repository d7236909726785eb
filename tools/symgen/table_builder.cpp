/*
 * Merges symbols and line rows into one table by walking both in address order. Symbols inside
 * code sections become sorted starts, and each start's end is the next start or the section's end,
 * which gives ranges that do not overlap. The rows are reduced to one record per address, and a
 * single forward pass then hands the records to the functions that hold them. Until the table's
 * own strings are made, the intermediate structures point into the caller's symbols and rows.
 */
#include "table_builder.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "tool_text.h"

namespace tarnwick::symgen {

namespace {

struct CodeRange {
    std::uint64_t begin, end;
};

struct Start {
    std::uint64_t address;
    const NmSymbol* function;  // null for the start of an input section
};

// The rows of one address: the last tells where its instruction belongs, the
// first (at a function's start) the line the function begins on.
struct Record {
    std::uint64_t address;
    std::string_view file;
    std::uint32_t line;
    std::string_view firstFile;
    std::uint32_t firstLine;
};

// Ranges are half-open: an address equal to a section's end is outside it.
std::optional<CodeRange> CodeRangeOf(const std::vector<CodeRange>& ranges, std::uint64_t address) {
    for (const CodeRange& r : ranges)
        if (address >= r.begin && address < r.end) return r;
    return std::nullopt;
}

// The better of two names for one address: what a reader of the report looks for.
bool Better(const NmSymbol& a, const NmSymbol& b) {
    // Type outranks length, and length outranks spelling, so the choice does not depend on the
    // order in which nm lists the names.
    const bool globalA = a.type == 'T', globalB = b.type == 'T';
    if (globalA != globalB) return globalA;
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return a.name < b.name;
}

// i686 C functions of the stdcall convention carry "@" and their arguments'
// size (wWinMain@16, its part wWinMain@16.cold, the thunk CloseHandle@4); the
// report names them as the source does.
std::string PlainName(const std::string& name) {
    // A name with "(" is a demangled C++ one and stays whole, as does one that begins with its
    // only "@".
    const std::size_t at = name.rfind('@');
    if (at == std::string::npos || at == 0 || name.find('(') != std::string::npos) return name;
    std::size_t end = at + 1;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    if (end == at + 1 || (end < name.size() && name[end] != '.')) return name;
    return name.substr(0, at) + name.substr(end);
}

std::string Hex(std::uint64_t v) {
    // Room for "0x", sixteen digits and the terminating zero.
    char text[19];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
    return text;
}

std::uint32_t Relative(const ImageLayout& image, std::uint64_t address) {
    if (address < image.base || address - image.base > UINT32_MAX)
        throw ToolOutputError("address " + Hex(address) + " is not within 4 GB above the image base");
    return static_cast<std::uint32_t>(address - image.base);
}

std::vector<Record> LastRowPerAddress(const std::vector<CodeRange>& ranges, std::span<const LineRow> rows) {
    std::vector<Record> records;
    for (const LineRow& row : rows)
        if (!row.endOfSequence && CodeRangeOf(ranges, row.address))
            records.push_back({row.address, row.file, row.line, row.file, row.line});
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.address < b.address; });
    std::vector<Record> last;
    for (const Record& r : records) {
        if (!last.empty() && last.back().address == r.address) {
            last.back().file = r.file;
            last.back().line = r.line;
        } else
            last.push_back(r);
    }
    return last;
}

}  // namespace

crashrep::SymbolTable BuildSymbolTable(const ImageLayout& image, std::span<const NmSymbol> symbols,
                                       std::span<const LineRow> rows) {
    std::vector<CodeRange> ranges;
    for (const ImageSection& s : image.sections)
        if (s.code && s.size > 0) ranges.push_back({s.vma, s.vma + s.size});

    std::vector<Start> starts;
    for (const NmSymbol& s : symbols) {
        if ((s.type != 'T' && s.type != 't') || !CodeRangeOf(ranges, s.address)) continue;
        // Of the names with a leading dot only ".text..." counts, as a boundary without a
        // function; the others neither start nor end anything.
        if (!s.name.starts_with('.'))
            starts.push_back({s.address, &s});
        else if (s.name.starts_with(".text"))
            starts.push_back({s.address, nullptr});
    }
    // Ties may fall in any order, since the loop below takes all starts of one address together.
    std::sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) { return a.address < b.address; });

    struct Placed {
        std::uint64_t start, end;
        const NmSymbol* symbol;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < starts.size();) {
        const std::uint64_t address = starts[i].address;
        const NmSymbol* best = nullptr;
        for (; i < starts.size() && starts[i].address == address; ++i)
            if (starts[i].function && (!best || Better(*starts[i].function, *best))) best = starts[i].function;
        // With starts at 0x1000 and 0x1040 in a section ending at 0x1800, the first function ends
        // at 0x1040 and the second at 0x1800. The lookup cannot come back empty, because only
        // addresses inside a range became starts.
        const std::uint64_t end = std::min(i < starts.size() ? starts[i].address : UINT64_MAX,
                                           CodeRangeOf(ranges, address)->end);
        // An address with only a section start has ended the function before it but adds none, so
        // line records there are dropped.
        if (best) placed.push_back({address, end, best});
    }

    std::vector<crashrep::FunctionSymbol> functions;
    std::vector<crashrep::LineSymbol> lines;
    const std::vector<Record> records = LastRowPerAddress(ranges, rows);
    // This cursor never moves back, which works because functions and records both ascend.
    auto record = records.begin();
    for (const Placed& p : placed) {
        crashrep::FunctionSymbol f{Relative(image, p.start), static_cast<std::uint32_t>(p.end - p.start),
                                   PlainName(p.symbol->name), "", 0};
        // Called only for its exception: the start may be within 32 bits of the base while the
        // last byte is not.
        Relative(image, p.end - 1);
        while (record != records.end() && record->address < p.start) ++record;
        const Record* previous = nullptr;
        for (; record != records.end() && record->address < p.end; ++record) {
            if (previous && previous->file == record->file && previous->line == record->line) continue;
            lines.push_back({Relative(image, record->address), std::string(record->file), record->line});
            if (!previous) {
                f.file = record->firstFile;
                f.line = record->firstLine;
            }
            previous = &*record;
        }
        functions.push_back(std::move(f));
    }
    return crashrep::SymbolTable(std::move(functions), std::move(lines));
}

}  // namespace tarnwick::symgen
