// The detailed box's tabs over a bug report that is still being made: "general"
// for the header fields, one tab for the call stacks, then one per further
// section in the report's order. Planned sections that are not there yet have
// their tab already and read ">> will be calculated soon".
#pragma once
#include <string>
#include <vector>

#include "crashrep/bug_report.h"

namespace crashrep::box {

struct ReportTab {
    std::string title;
    bool general = false;               // the header fields' list
    std::vector<std::string> sections;  // otherwise: the sections it shows
    bool operator==(const ReportTab&) const = default;
};

// The sections there and planned, merged in the report's order: planned ones
// keep their place, sections that no plan named follow the one they came after.
std::vector<std::string> SectionOrder(const BugReport& report, const std::vector<std::string>& planned);

std::vector<ReportTab> ReportTabs(const BugReport& report, const std::vector<std::string>& planned);

// The tab's text (8-bit, CR LF lines). Several call stacks stand each under its
// name; a missing section reads ">> will be calculated soon".
std::string PageText(const ReportTab& tab, const BugReport& report);

}  // namespace crashrep::box
