// The symbols that `nm -C --defined-only` prints: one a line, "ADDRESS TYPE NAME",
// where the demangled name may hold spaces.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::symgen {

struct NmSymbol {
    std::uint64_t address = 0;
    char type = 0;  // nm's letter: 'T' a global in a code section, 't' a local one, ...
    std::string name;
    bool operator==(const NmSymbol&) const = default;
};

// Throws ToolOutputError for a line of another shape.
std::vector<NmSymbol> ParseNmListing(std::string_view text);

}  // namespace tarnwick::symgen
