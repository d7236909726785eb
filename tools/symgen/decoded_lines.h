// The line table as `objdump -w --dwarf=decodedline` prints it: under each
// compilation unit's heading, rows of "FILE LINE ADDRESS [VIEW] [x]", where a
// LINE of "-" ends a sequence at ADDRESS. Rows of code the linker dropped
// keep the address 0.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::symgen {

struct LineRow {
    std::string file;  // its base name
    std::uint32_t line = 0;
    std::uint64_t address = 0;
    bool endOfSequence = false;
    bool operator==(const LineRow&) const = default;
};

// The rows in the order printed; throws ToolOutputError for a row it cannot read.
std::vector<LineRow> ParseDecodedLines(std::string_view text);

}  // namespace tarnwick::symgen
