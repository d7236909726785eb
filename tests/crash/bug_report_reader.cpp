/*
 * Splits a bug report into header fields and named sections, and its call-stack lines into their
 * parts, so that tests can compare them one by one. parse_bug_report does the first pass;
 * parse_call_stack then works on a section taken from its result. line_ending_with supplies the
 * line number to expect from the source file itself.
 */
#include "bug_report_reader.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace crash_e2e {
namespace {

// A line break at the very end adds no empty line: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> crlf_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    const auto last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

}  // namespace

// With duplicate names the first one wins.
std::optional<std::string> bug_report::field(const std::string& name) const {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

// The pointer leads into `sections`, so it is valid only while the report lives and that vector is
// unchanged.
const report_section* bug_report::section(const std::string& name) const {
    for (const auto& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

bug_report parse_bug_report(std::string text) {
    bug_report report;
    report.text = std::move(text);
    const std::vector<std::string> lines = crlf_lines(report.text);
    std::size_t i = 0;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        const std::size_t colon = lines[i].find(": ");
        if (lines[i].starts_with(" ") || colon == std::string::npos) continue;  // a value's further line
        // The name may be padded before its colon: "date   : x" is stored as "date" and "x".
        report.fields.emplace_back(trimmed(lines[i].substr(0, colon)), lines[i].substr(colon + 2));
    }
    // Each section: an empty line, "name:", then its lines up to the next empty line.
    while (i < lines.size()) {
        // An empty line opens a section only when a line ending in ":" follows. Otherwise it is
        // dropped and later text joins the last section: after "", "stack:", "f1", "", "more" the
        // section holds "f1" and "more".
        if (!lines[i].empty() || i + 1 >= lines.size() || !lines[i + 1].ends_with(":")) {
            if (!report.sections.empty() && !lines[i].empty()) report.sections.back().lines.push_back(lines[i]);
            ++i;
            continue;
        }
        report.sections.push_back({lines[i + 1].substr(0, lines[i + 1].size() - 1), {}});
        // Stops on the empty line without consuming it, since it may open the next section.
        for (i += 2; i < lines.size() && !lines[i].empty(); ++i) report.sections.back().lines.push_back(lines[i]);
    }
    return report;
}

std::optional<stack_line> parse_stack_line(const std::string& line) {
    // Captures are address, module, source file, line and function. The "+0x1a" and "+3" offsets
    // are matched but not kept, and a line with only address and module still matches.
    static const std::regex form(
        R"(^([0-9a-fA-F]+)(?: \+0x[0-9a-fA-F]+)? (\S+)(?: ([^ :]+):(\d+))?(?: \+\d+)?(?: (.+))?$)");
    std::smatch m;
    if (!std::regex_match(line, m, form)) return std::nullopt;
    stack_line s;
    s.address = std::stoull(m[1].str(), nullptr, 16);
    s.module = m[2].str();
    s.source_file = m[3].str();
    s.line = m[4].matched ? std::stoi(m[4].str()) : 0;
    s.function = m[5].str();
    return s;
}

// Lines that do not have a frame's form are skipped, so the result can be shorter than the
// section.
std::vector<stack_line> parse_call_stack(const report_section& section) {
    std::vector<stack_line> frames;
    for (const auto& line : section.lines)
        if (auto frame = parse_stack_line(line)) frames.push_back(*frame);
    return frames;
}

int line_ending_with(const std::filesystem::path& source, const std::string& text) {
    std::ifstream in(source);
    int number = 0, found = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (!line.ends_with(text)) continue;
        // A second match settles it as ambiguous. A file that cannot be opened also gives 0, as no
        // line is read.
        if (found) return 0;
        found = number;
    }
    return found;
}

}  // namespace crash_e2e
