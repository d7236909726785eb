/*
 * Checks what AddPageToReport takes from a closed page into a BugReport. The tests fill in a page,
 * close it with a result and pass it on together with a sink, whose two callbacks write fields and
 * sections. The result decides whether the page counts at all; after that the kind of control, its
 * OutputName, OutputType and Lines decide what becomes an entry and where it goes.
 */
#include <gtest/gtest.h>

#include "crashrep/bug_report.h"
#include "crashrep/page_report.h"
#include "page_support.h"
#include "test_support.h"

namespace crashrep {
namespace {

namespace fs = formstream;
using test::Prop;

// The first callback takes fields, the second sections. Both hold the report by reference, so the
// sink must not outlive it.
ReportEntrySink SinkOf(BugReport& report) {
    return {[&](std::string_view n, std::string_view v) { report.SetField(n, v); },
            [&](std::string_view n, std::string_view v) { report.SetSection(n, v); }};
}

TEST(PageReport, TheProgramsPagesGiveTheirFieldsAndSection) {
    BugReport report;
    PageModel contact(test::ProgramPage("tcrcontactform"), 1, 3);
    contact.EditTextTyped(contact.IndexOf("NameEdit"), " Jane Doe ");
    contact.EditTextTyped(contact.IndexOf("EmailEdit"), "jane@example.com");
    contact.ControlClicked(contact.IndexOf("MemCheck"));  // no output name: no field
    contact.Close(kContinue);
    PageModel details(test::ProgramPage("tcrdetailsform"), 2, 3);
    details.EditTextTyped(details.IndexOf("DetailsMemo"), "clicked the button\r\ntwice\r\n");
    details.Close(kContinue);
    PageModel screenshot(test::ProgramPage("tcrscrshotform"), 3, 3);
    screenshot.Close(kContinue);
    for (const PageModel* p : {&contact, &details, &screenshot}) AddPageToReport(*p, SinkOf(report));
    // Entries follow the order in which the pages are added. The blanks round the name are cut
    // off, and so is the line break at the end of the details, but the one between the two lines
    // stays. The screenshot page adds no entry.
    EXPECT_EQ(report.Fields(), (std::vector<ReportEntry>{{"contact name", "Jane Doe"},
                                                         {"contact email", "jane@example.com"}}));
    EXPECT_EQ(report.Sections(), (std::vector<ReportEntry>{{"error details", "clicked the button\r\ntwice"}}));
}

TEST(PageReport, ASkippedPageAddsNothing) {
    // The typed text is there in both cases, so the result alone keeps it out of the report.
    for (int result : {kSkip, kCancel}) {
        BugReport report;
        PageModel details(test::ProgramPage("tcrdetailsform"), 2, 3);
        details.EditTextTyped(details.IndexOf("DetailsMemo"), "text");
        details.Close(result);
        AddPageToReport(details, SinkOf(report));
        EXPECT_TRUE(report.Sections().empty()) << result;
    }
}

TEST(PageReport, ContentsAreTrimmedAndAnEmptyOneRemovesTheEntry) {
    BugReport report;
    // Old entries make the difference visible between an entry that is removed and one that is
    // left alone.
    report.SetSection("error details", "from before");
    report.SetField("contact name", "from before");
    PageModel details(test::ProgramPage("tcrdetailsform"), 2, 3);
    details.EditTextTyped(details.IndexOf("DetailsMemo"), "  \r\n\t ");  // blanks: Continue allowed, nothing left
    details.Close(kContinue);
    AddPageToReport(details, SinkOf(report));
    // The blanks were not an empty text, so the section was still written; trimming left nothing,
    // and writing an empty section removed the old one.
    EXPECT_EQ(report.Section("error details"), nullptr);
    // An empty text adds nothing and leaves an entry of the same name alone.
    PageModel contact(test::ProgramPage("tcrcontactform"), 1, 3);
    contact.EditTextTyped(contact.IndexOf("EmailEdit"), "a@b.c");
    contact.Close(kContinue);
    AddPageToReport(contact, SinkOf(report));
    ASSERT_NE(report.Field("contact name"), nullptr);
    EXPECT_EQ(*report.Field("contact name"), "from before");
    EXPECT_EQ(*report.Field("contact email"), "a@b.c");
}

TEST(PageReport, EachControlGivesItsKindOfEntry) {
    const PageDescription d = test::TestPage(
        {}, {
                {"INVEdit", "OneLineSection", {Prop("OutputName", "one"), Prop("OutputType", fs::Value::Ident("nvoOwnSection")), Prop("Text", "a")}},
                {"INVEdit", "Memo", {Prop("OutputName", "memo"), Prop("Lines", fs::Value::Int(3)), Prop("Text", "b")}},
                {"INVEdit", "MemoSection", {Prop("OutputName", "sect"), Prop("Lines", fs::Value::Int(2)), Prop("OutputType", fs::Value::Ident("nvoOwnSection")), Prop("Text", "c")}},
                {"INVEdit", "Unnamed", {Prop("Text", "d")}},
                {"INVCheckBox", "Yes", {Prop("OutputName", "ticked"), Prop("Checked", fs::Value::Bool(true))}},
                {"INVCheckBox", "No", {Prop("OutputName", "unticked")}},
                {"INVLabel", "Lbl", {Prop("OutputName", "label")}},
                {"INVImage", "Img", {Prop("OutputName", "image")}},
                {"INVButton", "Btn", {Prop("OutputName", "button")}},
                {"INVEdit", "Again", {Prop("OutputName", "one"), Prop("Text", "replaced")}},
            });
    PageModel page(d, 1, 1);
    page.Close(kContinue);
    BugReport report;
    AddPageToReport(page, SinkOf(report));
    // A section needs both nvoOwnSection and more than one line: "one" has a single line and
    // "memo" no such type, so both are fields. The later "one" replaces the value but keeps the
    // first place. A check box gives yes or no even when unticked; labels, images, buttons and the
    // edit without an OutputName give nothing.
    EXPECT_EQ(report.Fields(), (std::vector<ReportEntry>{{"one", "replaced"}, {"memo", "b"}, {"ticked", "yes"},
                                                         {"unticked", "no"}}));
    EXPECT_EQ(report.Sections(), (std::vector<ReportEntry>{{"sect", "c"}}));
}

}  // namespace
}  // namespace crashrep
