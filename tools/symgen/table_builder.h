// Builds the program's symbol table from what the tools read of its image:
// the functions of its code sections and the line records inside them, at
// addresses relative to the image's preferred base.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "crashrep/symbol_table.h"
#include "decoded_lines.h"
#include "image_headers.h"
#include "nm_listing.h"

namespace tarnwick::symgen {

struct ImageLayout {
    std::uint64_t base = 0;
    std::vector<ImageSection> sections;
};

// Functions: the named code symbols ('T', 't'), one per address (a global
// name before a local one, then the shorter; an i686 stdcall name without its
// "@" and argument size), each reaching to the next code
// symbol or input section's start (".text...") or its section's end, with the
// file and line of the first row printed at its first address that has rows
// (where the compiler puts the line the function begins on). Line records:
// the last row printed for an address (where its instruction belongs), only
// inside functions, and only where the file or line changes. Throws ToolOutputError when an address lies 4 GB or more above the base.
crashrep::SymbolTable BuildSymbolTable(const ImageLayout& image, std::span<const NmSymbol> symbols,
                                       std::span<const LineRow> rows);

}  // namespace tarnwick::symgen
