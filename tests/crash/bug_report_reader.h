// "bugreport.txt" as the tests read it: the header fields, the sections and
// the call-stack lines, and the lines of a source file that the call stacks
// must name, found in that file when the test runs.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crash_e2e {

struct report_section {
    std::string name;
    std::vector<std::string> lines;
};

struct bug_report {
    std::string text;  // the file's bytes
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<report_section> sections;

    // The field's value (its first line); nothing when the report has no such field.
    std::optional<std::string> field(const std::string& name) const;
    const report_section* section(const std::string& name) const;
};

// Header fields up to the first empty line, then each section after an empty line.
bug_report parse_bug_report(std::string text);

// "0000000140001a2b +0x1a crash_program.exe crash_program.cpp:42 +3 ReadNowhere()"
struct stack_line {
    std::uint64_t address = 0;
    std::string module;
    std::string source_file;  // empty when unknown
    int line = 0;
    std::string function;     // empty when unknown
};
std::optional<stack_line> parse_stack_line(const std::string& line);
std::vector<stack_line> parse_call_stack(const report_section& section);

// The 1-based number of the one line of the file that ends with `text`
// (trailing blanks aside); 0 when no line or more than one does, so that a
// test cannot pass on an ambiguous mark.
int line_ending_with(const std::filesystem::path& source, const std::string& text);

}  // namespace crash_e2e
