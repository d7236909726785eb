// The bug report's content: header fields and sections, each a name and a
// text, kept in the order in which they were first set.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace crashrep {

struct ReportEntry {
    std::string name;
    std::string content;
    bool operator==(const ReportEntry&) const = default;
};

class BugReport {
public:
    // The content is trimmed of leading and trailing blanks and control
    // characters. An entry of the same name is replaced in place; an empty
    // content removes it (or adds nothing).
    void SetField(std::string_view name, std::string_view value);
    void SetSection(std::string_view name, std::string_view body);

    const std::vector<ReportEntry>& Fields() const { return fields_; }
    const std::vector<ReportEntry>& Sections() const { return sections_; }

    // The content of an entry, or nullptr when there is none of that name.
    const std::string* Field(std::string_view name) const;
    const std::string* Section(std::string_view name) const;

private:
    std::vector<ReportEntry> fields_;
    std::vector<ReportEntry> sections_;
};

}  // namespace crashrep
