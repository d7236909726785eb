/*
 * Reads two objdump listings word by word, passing over lines of another shape and throwing where
 * an expected value never turns up.
 */
#include "image_headers.h"

#include "tool_text.h"

namespace tarnwick::symgen {

std::vector<ImageSection> ParseSectionHeaders(std::string_view text) {
    // "Idx Name Size VMA LMA File-off Algn", then a line of flags.
    std::vector<ImageSection> sections;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> w = SplitWords(lines[i]);
        // Headings and blank lines fail this test: a section line has seven words, a decimal index
        // first and an alignment such as "2**4" last.
        if (w.size() != 7 || !ParseDecimal(w[0]) || !w[6].starts_with("2**")) continue;
        const auto size = ParseHex(w[2]), vma = ParseHex(w[3]);
        if (!size || !vma || i + 1 == lines.size())
            throw ToolOutputError("objdump -h: not a section line: " + std::string(lines[i]));
        bool code = false;
        // Advancing i here consumes the flags line, so the loop resumes at the next section. Flags
        // are separated by ", ", hence CODE with or without its comma.
        for (std::string_view flag : SplitWords(lines[++i])) code |= flag == "CODE" || flag == "CODE,";
        sections.push_back({std::string(w[1]), *vma, *size, code});
    }
    if (sections.empty()) throw ToolOutputError("objdump -h: no sections listed");
    return sections;
}

std::uint64_t ParseImageBase(std::string_view text) {
    for (std::string_view line : SplitLines(text)) {
        const std::vector<std::string_view> w = SplitWords(line);
        if (w.size() == 2 && w[0] == "ImageBase") {
            if (const auto base = ParseHex(w[1])) return *base;
        }
    }
    throw ToolOutputError("objdump -p: no ImageBase");
}

}  // namespace tarnwick::symgen
