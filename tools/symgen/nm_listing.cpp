/*
 * Cuts each line at its first space, so the name keeps any spaces of its own; blank lines are
 * skipped.
 */
#include "nm_listing.h"

#include <cctype>

#include "tool_text.h"

namespace tarnwick::symgen {

std::vector<NmSymbol> ParseNmListing(std::string_view text) {
    std::vector<NmSymbol> symbols;
    for (std::string_view line : SplitLines(text)) {
        if (Trim(line).empty()) continue;
        const std::size_t space = line.find(' ');
        const auto address = ParseHex(line.substr(0, space));
        // With no space found, space + 3 wraps round to 2; such a line still throws, being too
        // short or having no space at index 2.
        if (!address || space + 3 >= line.size() || !std::isalpha(static_cast<unsigned char>(line[space + 1])) ||
            line[space + 2] != ' ')
            throw ToolOutputError("nm: not a symbol line: " + std::string(line));
        symbols.push_back({*address, line[space + 1], std::string(line.substr(space + 3))});
    }
    return symbols;
}

}  // namespace tarnwick::symgen
