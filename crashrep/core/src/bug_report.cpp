/*
 * Keeps a report's header fields and sections as two separate lists, both served by the same two
 * helpers. Names match exactly, case included.
 */
#include "crashrep/bug_report.h"

#include <algorithm>

#include "text_util.h"

namespace crashrep {

namespace {

void Set(std::vector<ReportEntry>& entries, std::string_view name, std::string_view content) {
    const std::string_view trimmed = detail::Trim(content);
    auto it = std::find_if(entries.begin(), entries.end(), [&](const ReportEntry& e) { return e.name == name; });
    // Blank content removes the entry, so the list never holds an empty one. A name set again
    // keeps its place; one removed and set later goes to the end.
    if (trimmed.empty()) {
        if (it != entries.end()) entries.erase(it);
    } else if (it != entries.end()) {
        it->content = trimmed;
    } else {
        entries.push_back({std::string(name), std::string(trimmed)});
    }
}

// The pointer leads into the vector, so a later Set on the same list may leave it dangling.
const std::string* Find(const std::vector<ReportEntry>& entries, std::string_view name) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const ReportEntry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &it->content;
}

}  // namespace

void BugReport::SetField(std::string_view name, std::string_view value) { Set(fields_, name, value); }
void BugReport::SetSection(std::string_view name, std::string_view body) { Set(sections_, name, body); }
const std::string* BugReport::Field(std::string_view name) const { return Find(fields_, name); }
const std::string* BugReport::Section(std::string_view name) const { return Find(sections_, name); }

}  // namespace crashrep
