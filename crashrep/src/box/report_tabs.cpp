/*
 * Turns a report and the list of planned sections into tabs, and a tab into its text. ReportTabs
 * takes the merged names from SectionOrder and gathers the call stacks in one tab; PageText later
 * looks the bodies up by those names, so a tab built early shows its section once the report has
 * it.
 */
#include "report_tabs.h"

#include <algorithm>

#include "crashrep/report_text.h"
#include "report/report_builder.h"

namespace crashrep::box {
namespace {

constexpr const char* kPending = ">> will be calculated soon";

std::string TitleOf(const std::string& section) {
    if (section == "cpu registers") return "cpu regs";
    if (section == "disassembling") return "disasm";
    return section;
}

std::string BodyOf(const BugReport& report, const std::string& section) {
    const std::string* body = report.Section(section);
    return body ? CrLfLines(*body) : std::string(kPending) + "\r\n";
}

}  // namespace

// With A, B, C planned and A, X, C in the report, A moves insertAt behind itself, X goes in there,
// and C is found in place: A, X, B, C. Unplanned sections ahead of any planned one come first.
std::vector<std::string> SectionOrder(const BugReport& report, const std::vector<std::string>& planned) {
    std::vector<std::string> order = planned;
    auto insertAt = order.begin();
    for (const auto& s : report.Sections()) {
        const auto known = std::find(order.begin(), order.end(), s.name);
        if (known != order.end()) {
            insertAt = known + 1;
        } else {
            // Inserting can invalidate iterators, so insertAt is taken from the result.
            insertAt = order.insert(insertAt, s.name) + 1;
        }
    }
    return order;
}

std::vector<ReportTab> ReportTabs(const BugReport& report, const std::vector<std::string>& planned) {
    std::vector<ReportTab> tabs{{"general", true, {}}};
    ReportTab stacks{"call stack", false, {}};
    std::vector<ReportTab> further;
    for (const auto& name : SectionOrder(report, planned)) {
        if (IsCallStackSection(name)) stacks.sections.push_back(name);
        else further.push_back({TitleOf(name), false, {name}});
    }
    if (stacks.sections.size() > 1) stacks.title += "s";
    if (!stacks.sections.empty()) tabs.push_back(std::move(stacks));
    tabs.insert(tabs.end(), further.begin(), further.end());
    return tabs;
}

std::string PageText(const ReportTab& tab, const BugReport& report) {
    // A lone section needs no heading, as the tab's title names it.
    if (tab.sections.size() == 1) return BodyOf(report, tab.sections.front());
    std::string text;
    for (const auto& name : tab.sections) {
        if (!text.empty()) text += "\r\n";
        text += name + ":\r\n" + BodyOf(report, name);
    }
    return text;
}

}  // namespace crashrep::box
