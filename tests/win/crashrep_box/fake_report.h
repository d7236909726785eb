// The report builder of the box's tests: it builds nothing, it holds what the
// test plans and adds. Entries come in through the builder's own SetField and
// SetSection, each followed by the change notice, as the section thread gives it.
#pragma once
#include <string>
#include <vector>

#include "crashrep/bug_report.h"

namespace crashrep::test {

struct FakeReportPlan {
    std::vector<ReportEntry> fields;
    std::vector<ReportEntry> sections;     // there from the start
    std::vector<std::string> planned;      // PlannedSections()
};

// What the next ReportBuilder constructed holds.
void PlanNextReport(FakeReportPlan plan);

// Whether the latest builder has a change notice set (SetOnChange with a callable).
bool ChangeNoticeSet();

// The fake's rule for IsCallStackSection: the name begins with "call stack".
inline constexpr const char* kCallStackPrefix = "call stack";

}  // namespace crashrep::test
