// The detailed box's tabs over a report that is still being made.
#include "report_tabs.h"

#include <gtest/gtest.h>

#include "fake_report.h"

namespace crashrep::box {
namespace {

// Sections are added in the order of `names`, which the tab order then depends on.
BugReport WithSections(const std::vector<std::string>& names) {
    BugReport r;
    for (const auto& n : names) r.SetSection(n, n + " text");
    return r;
}

std::vector<std::string> Titles(const std::vector<ReportTab>& tabs) {
    std::vector<std::string> out;
    for (const auto& t : tabs) out.push_back(t.title);
    return out;
}

TEST(ReportTabs, TitlesFollowTheSectionsInTheReportsOrder) {
    // `there` are the sections the report has now, `planned` those expected in the end. "general"
    // comes first even when both lists are empty.
    struct Case {
        std::vector<std::string> there, planned, titles;
    };
    // In the fourth case the report has "error details" after "modules" while the plan continues
    // with "processes", so the unplanned tab goes between those two.
    const Case cases[] = {
        // One thread: "call stack"; several: "call stacks"; two sections take short titles.
        {{"call stack 1", "modules", "cpu registers", "stack dump", "disassembling"},
         {"call stack 1", "modules", "cpu registers", "stack dump", "disassembling"},
         {"general", "call stack", "modules", "cpu regs", "stack dump", "disasm"}},
        {{"call stack 1", "call stack 2", "call stack 3", "processes"},
         {"call stack 1", "call stack 2", "call stack 3", "processes"},
         {"general", "call stacks", "processes"}},
        // Planned and not there yet: the tab is there already.
        {{"call stack 1"}, {"call stack 1", "modules", "hardware"}, {"general", "call stack", "modules", "hardware"}},
        // Sections no plan named (the assistant's) follow the one they came after.
        {{"call stack 1", "modules", "error details"}, {"call stack 1", "modules", "processes"},
         {"general", "call stack", "modules", "error details", "processes"}},
        {{"error details"}, {}, {"general", "error details"}},
        {{}, {}, {"general"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Titles(ReportTabs(WithSections(c.there), c.planned)), c.titles)
            << testing::PrintToString(c.there) << " planned " << testing::PrintToString(c.planned);
    }
}

TEST(ReportTabs, ACallStackTabHoldsEveryThreadsStackInOrder) {
    // Only the second stack is in the report, yet the tab must list the first one too, and before
    // it, as the plan has it.
    const auto tabs = ReportTabs(WithSections({"call stack 2", "modules"}), {"call stack 1", "call stack 2", "modules"});
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_TRUE(tabs[0].general);
    // The tab keeps the sections' full names, not its title, since PageText takes the text from
    // the report by section name.
    EXPECT_EQ(tabs[1].sections, (std::vector<std::string>{"call stack 1", "call stack 2"}));
    EXPECT_EQ(tabs[2].sections, std::vector<std::string>{"modules"});
}

TEST(ReportTabs, PageTextGivesEachStackUnderItsNameAndMissingOnesAsSoonToCome) {
    BugReport r;
    // The two sections end their lines differently, "\n" here and "\r\n" below. Both must come out
    // as "\r\n", without a second "\r" where one was there already.
    r.SetSection("call stack 1", "line a\nline b");
    r.SetSection("modules", "m1\r\nm2");
    const ReportTab stacks{"call stacks", false, {"call stack 1", "call stack 2"}};
    // With two sections each gets a heading, and a blank line parts them; the stack not yet there
    // keeps its heading above the notice.
    EXPECT_EQ(PageText(stacks, r),
              "call stack 1:\r\nline a\r\nline b\r\n\r\ncall stack 2:\r\n>> will be calculated soon\r\n");
    // A single section has no heading, and its last line gains the line break it lacked.
    EXPECT_EQ(PageText({"modules", false, {"modules"}}, r), "m1\r\nm2\r\n");
    EXPECT_EQ(PageText({"disasm", false, {"disassembling"}}, r), ">> will be calculated soon\r\n");
}

}  // namespace
}  // namespace crashrep::box
