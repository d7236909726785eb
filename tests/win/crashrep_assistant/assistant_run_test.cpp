// Whole runs of the program's send assistant: the pages in order, their page
// numbers, the entries in the report, the entry cache of a second run, and
// Escape on each page.
#include <gtest/gtest.h>

#include "assistant_driver.h"
#include "e2e/capture.h"
#include "e2e/page_numbers.h"
#include "e2e/wait.h"
#include "remembered_contact.h"

namespace crashrep::test {
namespace {

using namespace std::chrono_literals;

// The whole key goes, so the remembered name and address vanish together. The result is ignored
// because the key is often absent already, which is just the state wanted.
void RemoveRemembered() { ::RegDeleteKeyA(HKEY_CURRENT_USER, kCrashRepRegistryKey); }

// The run's thread uses `report` by reference until the run ends, so the report has to outlive the
// returned object. The tests declare the report first, and it is then destroyed last.
AssistantThread SendAssistant(RecordedReport& report) {
    return AssistantThread(
        [&](HWND owner) { return RunAssistant(ProgramSettings(), "SendAssistant", owner, report.Context()); });
}

// Fills the contact page with a passing address (and a name to remember)
// and leaves it with Continue.
void PassContactPage(const AssistantThread& run, bool rememberAName = false) {
    // An ASSERT in a helper returns from the helper only. A caller that must stop as well has to
    // wrap the call in ASSERT_NO_FATAL_FAILURE.
    const auto page = WaitForPage(run, "ContactForm");
    ASSERT_TRUE(page);
    // With nothing remembered the page opens with the focus in NameEdit, so the name can be typed
    // without a click. With nothing cached or remembered, the check box starts unchecked and one
    // click checks it.
    if (rememberAName) {
        ASSERT_TRUE(WaitForFocus(run, page->Control("NameEdit")));
        Type(L"Jane");
        Click(page->Control("MemCheck"));
    }
    // Clicking the address edit works from either place the focus may be by now: NameEdit when no
    // name was typed, MemCheck when one was.
    Click(page->Control("EmailEdit"));
    ASSERT_TRUE(WaitForFocus(run, page->Control("EmailEdit")));
    Type(L"jane@example.com");
    // The typed characters are handled on the run's thread, so Continue is enabled some time after
    // Type returns. A click before that would land on a disabled button and the run would stay on
    // this page.
    ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(page->Control("ContinueBtn")) != FALSE; }));
    Click(page->Control("ContinueBtn"));
}

// Leaves the details page with Continue. It expects the page to open empty, since only then is the
// focus in the memo from the start, and Continue stays disabled until some text is there.
void PassDetailsPage(const AssistantThread& run) {
    const auto page = WaitForPage(run, "DetailsForm");
    ASSERT_TRUE(page);
    ASSERT_TRUE(WaitForFocus(run, page->Control("DetailsMemo")));
    Type(L"it crashed");
    ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(page->Control("ContinueBtn")) != FALSE; }));
    Click(page->Control("ContinueBtn"));
}

// The remembered contact outlives a run and even the process, so it is removed on both sides of
// each test: before, so that pages open empty, and after, so that nothing is left for later tests.
class AssistantRun : public ::testing::Test {
protected:
    void SetUp() override { RemoveRemembered(); }
    void TearDown() override { RemoveRemembered(); }
};

// Both runs use one RecordedReport and so one entry cache. "Remember me" is never checked here, so
// what fills the second run's pages comes from that cache and not from the registry.
TEST_F(AssistantRun, WithoutAScreenshotTwoPagesFillTheReportAndASecondRunComesFilled) {
    RecordedReport report;  // no screenshot: the screenshot page is left out
    {
        // The inner block ends this run's object before the second run starts, so only one
        // assistant is on the screen at a time.
        AssistantThread run = SendAssistant(report);
        const auto contact = WaitForPage(run, "ContactForm");
        ASSERT_TRUE(contact);
        wchar_t title[64] = {};
        ::GetWindowTextW(contact->Window(), title, 64);
        EXPECT_STREQ(title, L"Send Assistant");
        EXPECT_EQ(::GetWindow(contact->Window(), GW_OWNER), run.Owner());
        // The numbers are read from what the window shows. Leaving out the screenshot page lowers
        // the count as well: 2 here, against 3 in the runs that have a picture.
        const e2e::page_numbers first = e2e::page_numbers_shown(contact->Window());
        EXPECT_EQ(first.count, 2);
        EXPECT_EQ(first.current, 1);
        ASSERT_TRUE(WaitForFocus(run, contact->Control("NameEdit")));
        Type(L"Jane Doe");
        Keys({VK_TAB});
        Type(L"jane@example.com");
        ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(contact->Control("ContinueBtn")) != FALSE; }));
        Click(contact->Control("ContinueBtn"));

        const auto details = WaitForPage(run, "DetailsForm");
        ASSERT_TRUE(details);
        const e2e::page_numbers second = e2e::page_numbers_shown(details->Window());
        EXPECT_EQ(second.count, 2);
        EXPECT_EQ(second.current, 2);
        HWND memo = details->Control("DetailsMemo");
        ASSERT_TRUE(WaitForFocus(run, memo));
        EXPECT_FALSE(::IsWindowEnabled(details->Control("ContinueBtn"))) << "the description is empty";
        EXPECT_TRUE(::IsWindowEnabled(details->Control("SkipBtn")));
        Type(L"I pressed the big button");
        Keys({VK_RETURN});  // a new line, not the next control
        Type(L"and the box came up.");
        // The keys arrive one by one on the run's thread, so the full text is waited for. Return
        // shows up in the memo as a carriage return and a line feed.
        ASSERT_TRUE(e2e::wait_until(
            [&] { return details->Text("DetailsMemo") == L"I pressed the big button\r\nand the box came up."; }));
        EXPECT_EQ(run.Focus(), memo);
        ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(details->Control("ContinueBtn")) != FALSE; }));
        Click(details->Control("ContinueBtn"));
        // A run that gets past its last page gives 1, and a cancelled one gives 3. Waiting for the
        // result also ensures that the report is complete before it is read below.
        EXPECT_EQ(run.Result(), 1);
    }
    // Comparing the whole lists checks the order and that nothing else was added. The name and
    // address are fields, while the description is a section.
    const BugReport r = report.Report();
    EXPECT_EQ(r.Fields(), (std::vector<ReportEntry>{{"contact name", "Jane Doe"},
                                                    {"contact email", "jane@example.com"}}));
    EXPECT_EQ(r.Sections(), (std::vector<ReportEntry>{{"error details",
                                                       "I pressed the big button\r\nand the box came up."}}));

    // The same process again: both pages come filled and open with the focus on Continue.
    AssistantThread again = SendAssistant(report);
    const auto contact = WaitForPage(again, "ContactForm");
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->Text("NameEdit"), L"Jane Doe");
    EXPECT_EQ(contact->Text("EmailEdit"), L"jane@example.com");
    // With a passing address already filled in, the page opens on Continue instead of the first
    // edit, so Enter alone is enough to go on.
    ASSERT_TRUE(WaitForFocus(again, contact->Control("ContinueBtn")));
    Keys({VK_RETURN});  // Enter on a focused button presses it
    const auto details = WaitForPage(again, "DetailsForm");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->Text("DetailsMemo"), L"I pressed the big button\r\nand the box came up.");
    ASSERT_TRUE(WaitForFocus(again, details->Control("ContinueBtn")));
    Keys({VK_SPACE});  // and so does the space bar
    EXPECT_EQ(again.Result(), 1);
}

// The only test here that goes through the screenshot page with Continue and checks its effect.
// Each page is captured before its Continue is clicked, because the window is gone afterwards.
TEST_F(AssistantRun, TheThreePagesOfTheSendAssistantLeftWithContinue) {
    RecordedReport report(WindowPicture(300, 240, RGB(0, 84, 166)));
    AssistantThread run = SendAssistant(report);

    const auto contact = WaitForPage(run, "ContactForm");
    ASSERT_TRUE(contact);
    EXPECT_EQ(e2e::page_numbers_shown(contact->Window()).count, 3);
    ASSERT_TRUE(WaitForFocus(run, contact->Control("NameEdit")));
    Type(L"Jane Doe");
    Keys({VK_TAB});
    Type(L"jane.doe@example.com");
    ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(contact->Control("ContinueBtn")) != FALSE; }));
    // Tab goes from the address edit to MemCheck, where the space bar toggles the check box.
    Keys({VK_TAB});
    Keys({VK_SPACE});  // remember me
    SaveScreenshot(contact->Window(), L"assistant_contact_page.png");
    Click(contact->Control("ContinueBtn"));

    const auto details = WaitForPage(run, "DetailsForm");
    ASSERT_TRUE(details);
    EXPECT_EQ(e2e::page_numbers_shown(details->Window()).current, 2);
    ASSERT_TRUE(WaitForFocus(run, details->Control("DetailsMemo")));
    Type(L"I clicked the big button to disable Caps Lock.");
    Keys({VK_RETURN});
    Type(L"Then this box came up.");
    ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(details->Control("ContinueBtn")) != FALSE; }));
    SaveScreenshot(details->Window(), L"assistant_details_page.png");
    Click(details->Control("ContinueBtn"));

    const auto screenshot = WaitForPage(run, "ScrShotForm");
    ASSERT_TRUE(screenshot);
    EXPECT_EQ(e2e::page_numbers_shown(screenshot->Window()).current, 3);
    // This page has nothing that must be filled in first, so Continue is enabled and holds the
    // focus from the start.
    ASSERT_TRUE(WaitForFocus(run, screenshot->Control("ContinueBtn")));
    SaveScreenshot(screenshot->Window(), L"assistant_screenshot_page.png");
    Click(screenshot->Control("ContinueBtn"));

    EXPECT_EQ(run.Result(), 1);
    const BugReport r = report.Report();
    EXPECT_EQ(r.Fields(), (std::vector<ReportEntry>{{"contact name", "Jane Doe"},
                                                    {"contact email", "jane.doe@example.com"}}));
    EXPECT_EQ(r.Sections(), (std::vector<ReportEntry>{
                                {"error details",
                                 "I clicked the big button to disable Caps Lock.\r\nThen this box came up."}}));
    // The report was made with its default of attaching the screenshot, and the page was left
    // without changing that choice.
    EXPECT_TRUE(report.Attached());
    // The sender is put together from both edits, as the name followed by the address in angle
    // brackets.
    EXPECT_EQ(report.MailFrom(), "Jane Doe <jane.doe@example.com>");
}

// The contact page is passed with an address only, so the report should end up with that one field
// and no description.
TEST_F(AssistantRun, SkipGoesOnAndAddsNothing) {
    RecordedReport report;
    AssistantThread run = SendAssistant(report);
    PassContactPage(run);
    const auto details = WaitForPage(run, "DetailsForm");
    ASSERT_TRUE(details);
    Click(details->Control("SkipBtn"));
    EXPECT_EQ(run.Result(), 1);
    // Section and Field give null for an entry that is not there, which tells a skipped
    // description from an empty one.
    EXPECT_EQ(report.Report().Section("error details"), nullptr);
    EXPECT_NE(report.Report().Field("contact email"), nullptr);
}

// Round `cancelled` passes that many pages with Continue and presses Escape on the next one. Round
// 2, for example, passes the contact and details pages and cancels on the screenshot page.
TEST_F(AssistantRun, EscapeCancelsEachPageWhereverTheFocusIs) {
    const char* pages[] = {"ContactForm", "DetailsForm", "ScrShotForm"};
    for (int cancelled = 0; cancelled < 3; ++cancelled) {
        SCOPED_TRACE(pages[cancelled]);
        // Round 1 stores a contact in the registry. Without this, round 2 would open its contact
        // page filled, while PassContactPage types into empty edits.
        RemoveRemembered();
        // A new report in each round also means a new entry cache, so no texts come over from the
        // round before.
        RecordedReport report(WindowPicture(240, 160, RGB(0, 84, 166)));
        AssistantThread run = SendAssistant(report);
        if (cancelled > 0) {
            ASSERT_NO_FATAL_FAILURE(PassContactPage(run, /*rememberAName=*/cancelled == 1));
        }
        if (cancelled > 1) {
            ASSERT_NO_FATAL_FAILURE(PassDetailsPage(run));
        }
        const auto page = WaitForPage(run, pages[cancelled]);
        ASSERT_TRUE(page);
        EXPECT_EQ(e2e::page_numbers_shown(page->Window()).count, 3) << "with a screenshot the assistant has three pages";
        EXPECT_EQ(e2e::page_numbers_shown(page->Window()).current, cancelled + 1);
        // The control that has the focus when each page opens: an edit, a memo and a button.
        // Escape has to cancel from all three kinds.
        const char* focus[] = {"NameEdit", "DetailsMemo", "ContinueBtn"};
        ASSERT_TRUE(WaitForFocus(run, page->Control(focus[cancelled])));
        Keys({VK_ESCAPE});
        EXPECT_EQ(run.Result(), 3);
        // In rounds 1 and 2 the contact page was already left with Continue, yet its fields are
        // missing too: entries reach the report only when the run is completed.
        EXPECT_TRUE(report.Report().Fields().empty()) << "nothing of the pages goes into the report";
        EXPECT_TRUE(report.Report().Sections().empty());
        // Only round 1 passes a name and checks "remember me", so only there is a stored contact
        // expected.
        if (cancelled == 1) {
            // What the contact page's Continue did stays done: remembered, the sender set, the entries cached.
            RememberedContact remembered = ReadRememberedContact();
            EXPECT_EQ(remembered.name, "Jane");
            EXPECT_EQ(remembered.email, "jane@example.com");
            EXPECT_EQ(report.MailFrom(), "Jane <jane@example.com>");
            // No window is needed to look into the cache: a new model of the contact page is
            // filled from it and shows what the next run would start with. The context is used
            // here without a lock, which relies on the run having ended.
            PageModel again(ProgramPage("ContactForm"), 1, 3);
            report.Context().entryCache->Fill(again);
            EXPECT_EQ(again.Find("NameEdit")->text, "Jane");
            EXPECT_EQ(again.Find("EmailEdit")->text, "jane@example.com");
            EXPECT_TRUE(again.Find("MemCheck")->checked);
        }
    }
}

// An unknown name is not an error: the run shows no page and gives 1, the same result as an
// assistant whose pages were all completed.
TEST_F(AssistantRun, AnAssistantThatIsNotDefinedHasNoPages) {
    RecordedReport report;
    AssistantThread run(
        [&](HWND owner) { return RunAssistant(ProgramSettings(), "NoSuchAssistant", owner, report.Context()); });
    EXPECT_EQ(run.Result(), 1);
}

}  // namespace
}  // namespace crashrep::test
