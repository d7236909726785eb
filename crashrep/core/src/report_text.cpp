/*
 * Turns a bug report into plain text with CR LF line ends: first the fields in an aligned column,
 * then each section under its own heading.
 */
#include "crashrep/report_text.h"

#include <algorithm>

namespace crashrep {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Calls `line` for each line of the text, whatever ends it.
template <typename F>
void ForEachLine(std::string_view text, F line) {
    // A line end at the very end adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        line(text.substr(0, end));
        if (end == std::string_view::npos) return;
        // CR LF counts as one line end; a lone CR or LF is one as well.
        text.remove_prefix(end + (text.substr(end, 2) == kCrLf ? 2 : 1));
    }
}

}  // namespace

std::string CrLfLines(std::string_view text) {
    std::string out;
    ForEachLine(text, [&](std::string_view l) { out.append(l).append(kCrLf); });
    return out;
}

std::string ReportText(const BugReport& report) {
    std::size_t width = 0;
    for (const ReportEntry& f : report.Fields()) width = std::max(width, f.name.size());
    std::string out;
    for (const ReportEntry& f : report.Fields()) {
        std::string lead = f.name;
        // With the names "os" and "version" the width is 7, so "os" is padded to 7 and its content
        // starts in column 9, counted from 0.
        lead.resize(width, ' ');
        lead += ": ";
        ForEachLine(f.content, [&](std::string_view l) {
            out.append(lead).append(l).append(kCrLf);
            // Further lines of the same field are indented by blanks instead of the name. A field
            // with empty content has no lines and so leaves no trace in the output.
            lead.assign(width + 2, ' ');
        });
    }
    for (const ReportEntry& s : report.Sections()) out.append(kCrLf).append(s.name).append(":").append(kCrLf).append(CrLfLines(s.content));
    return out;
}

}  // namespace crashrep
