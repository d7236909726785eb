// The symbol table that the program carries for its call stacks: functions
// (start, size, name, source file and first line) and line records (address,
// file, line), every address relative to the module's base.
//
// Its bytes (all integers unsigned LEB128 unless told otherwise):
//   "TWST", format version 1 (one byte)
//   string count, then each string: its length and its bytes
//   function count, then each function by rising address: its start less the
//     previous function's end (the first: its start), its size (at least 1),
//     its name's and its file's string index, its first line
//   line count, then each record by rising address: its address less the
//     previous record's (the first: its address; later ones at least 1), its
//     file's string index, its line less the previous record's (zigzag-signed)
//   zlib's crc32 of all the bytes before it, four bytes little-endian
// Functions cannot overlap by construction, and the checksum turns damage into
// a parse error rather than wrong names.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace crashrep {

struct FunctionSymbol {
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    std::string name;  // demangled
    std::string file;
    std::uint32_t line = 0;  // the function's first line
    bool operator==(const FunctionSymbol&) const = default;
};

struct LineSymbol {
    std::uint32_t address = 0;
    std::string file;
    std::uint32_t line = 0;
    bool operator==(const LineSymbol&) const = default;
};

struct SymbolMatch {
    std::string function;
    std::uint32_t functionStart = 0;
    std::string file;  // of the line record, else of the function
    std::uint32_t line = 0;  // 0 when no line record of the function lies at or before the address
    std::uint32_t functionLine = 0;
    bool operator==(const SymbolMatch&) const = default;
};

class SymbolTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SymbolTable {
public:
    SymbolTable() = default;
    // Sorts both lists by address. Throws SymbolTableError for a function of
    // size 0 or past the 32-bit range, overlapping functions, and two line
    // records at one address.
    SymbolTable(std::vector<FunctionSymbol> functions, std::vector<LineSymbol> lines);

    // Copies, by rising address: for tools and tests. The table itself holds
    // each name and file once, since the program keeps it loaded all its life.
    std::vector<FunctionSymbol> Functions() const;
    std::vector<LineSymbol> Lines() const;
    std::size_t FunctionCount() const { return functions_.size(); }
    std::size_t LineCount() const { return lines_.size(); }

    // The function that holds the address; nothing outside every function.
    std::optional<FunctionSymbol> FunctionAt(std::uint32_t rva) const;
    // That function, with the last line record of that function at or before
    // the address.
    std::optional<SymbolMatch> Lookup(std::uint32_t rva) const;

    std::vector<std::uint8_t> Serialize() const;
    // Strict: throws SymbolTableError for anything but what Serialize writes
    // (a wrong checksum, a length or index out of range, bytes left over).
    static SymbolTable Parse(std::span<const std::uint8_t> bytes);

private:
    struct FunctionRecord {
        std::uint32_t start, size, name, file, line;  // name and file: string indices
    };
    struct LineRecord {
        std::uint32_t address, file, line;
    };

    std::uint32_t AddText(std::string_view s);
    std::string_view Text(std::uint32_t index) const;
    const FunctionRecord* RecordAt(std::uint32_t rva) const;
    FunctionSymbol Expand(const FunctionRecord& f) const;
    // Sorts the records and throws for what the constructor refuses.
    void SortAndCheck();

    std::string text_;                   // every string, end to end
    std::vector<std::uint32_t> ends_;    // where each string ends in text_
    std::vector<FunctionRecord> functions_;
    std::vector<LineRecord> lines_;
};

}  // namespace crashrep
