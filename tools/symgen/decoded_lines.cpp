#include "decoded_lines.h"

#include <limits>

#include "tool_text.h"

namespace tarnwick::symgen {

namespace {

// objdump prints the address with "%#x", so 0 comes without its "0x"; a view
// number is printed only when it is not 0.
bool IsAddress(std::string_view w) { return w == "0" || ((w.starts_with("0x") || w.starts_with("0X")) && ParseHex(w)); }

}  // namespace

std::vector<LineRow> ParseDecodedLines(std::string_view text) {
    std::vector<LineRow> rows;
    bool inTable = false;
    for (std::string_view line : SplitLines(text)) {
        std::vector<std::string_view> w = SplitWords(line);
        if (w.empty()) continue;
        if (w[0] == "File" && w.size() >= 2 && w[1] == "name") {
            inTable = true;
            continue;
        }
        // Headings: "CU: path:", a file's "path:", the file's format and the section's title.
        if (!inTable || Trim(line).back() == ':') continue;

        auto fail = [&] { throw ToolOutputError("objdump --dwarf=decodedline: not a line row: " + std::string(line)); };
        if (w.back() == "x") w.pop_back();
        if (w.size() >= 4 && !IsAddress(w.back()) && ParseDecimal(w.back()) && IsAddress(w[w.size() - 2])) w.pop_back();
        if (w.size() < 3 || !IsAddress(w.back())) fail();
        LineRow row;
        row.address = *ParseHex(w.back());
        const std::string_view number = w[w.size() - 2];
        if (number == "-") {
            row.endOfSequence = true;
        } else {
            const auto n = ParseDecimal(number);
            if (!n || *n > std::numeric_limits<std::uint32_t>::max()) fail();
            row.line = static_cast<std::uint32_t>(*n);
        }
        // The file name is what precedes the line number, spaces and all.
        const std::size_t nameEnd = static_cast<std::size_t>(number.data() - line.data());
        row.file = std::string(BaseName(Trim(line.substr(0, nameEnd))));
        if (row.file.empty()) fail();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace tarnwick::symgen
