// Keys and clicks of a page, and what its window is: Tab round the controls,
// Enter, Escape only while Cancel is enabled, the close box and Alt+F4, the
// timer's ticks, the window's frame and place.
#include <gtest/gtest.h>

#include <mutex>

#include "assistant_driver.h"
#include "screenshot.h"
#include "e2e/capture.h"
#include "e2e/ink.h"
#include "e2e/wait.h"
#include "formstream/component_stream.h"
#include "page_window.h"
#include "remembered_contact.h"

namespace crashrep::test {
namespace {

using namespace std::chrono_literals;
namespace fs = formstream;

// The page's handler adds lines on the run's thread while the test thread reads them, so every
// access takes the lock.
class SharedLog {
public:
    void Add(std::string line) {
        std::lock_guard g(lock_);
        lines_.push_back(std::move(line));
    }
    // Returns a copy made under the lock. The caller can go through it at leisure while the timer
    // keeps adding lines, but has to ask again to see new ones.
    std::vector<std::string> Lines() const {
        std::lock_guard g(lock_);
        return lines_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

// Turns each call from the page into one line of text, so that a test can check the order and
// number of events. The page model owns the handler, but the log is only referred to and must
// outlive the run.
class LoggingHandler : public PageHandler {
public:
    explicit LoggingHandler(SharedLog& log) : log_(log) {}
    void PageShown(PageModel&) override { log_.Add("shown"); }
    // A timer tick comes without a control and is logged as "event -". Events of a control carry
    // its name, as in "event Extra".
    void ControlEvent(PageModel&, const PageControl* c) override { log_.Add("event " + (c ? c->name : "-")); }
    void PageClosed(PageModel&, int result) override { log_.Add("closed " + std::to_string(result)); }

private:
    SharedLog& log_;
};

fs::Component Child(const char* cls, const char* name, std::vector<fs::Property> properties) {
    fs::Component c;
    c.className = cls;
    c.name = name;
    c.properties = std::move(properties);
    return c;
}

// A page of the test's own: Cancel disabled, a 40 ms timer, a label and a
// button without captions, a check box.
PageDescription TestPage() {
    fs::Component root;
    root.className = "TCRTestForm";
    root.name = "TestForm";
    root.properties = {{"Message", fs::Value::Str("Test Page")}, {"Timer", fs::Value::Int(40)}};
    root.children = {Child("INVButton", "CancelBtn", {{"Enabled", fs::Value::Bool(false)}}),
                     Child("INVLabel", "NoCaption", {}),
                     Child("INVCheckBox", "Tick", {{"Caption", fs::Value::Str("tick me")}}),
                     Child("INVButton", "Extra", {})};
    // The components are written to a stream and read back, so the test page comes from the
    // description reader and not from fields set by hand.
    return ReadPageDescription(fs::WriteStream(root));
}

// The model, its handler and the window all live on the run's thread. Only the log is shared with
// the test, which must therefore declare it before the run.
AssistantThread ShowTestPage(SharedLog& log) {
    return AssistantThread([&log](HWND owner) {
        PageModel page(TestPage(), 1, 1);
        page.SetHandler(std::make_unique<LoggingHandler>(log));
        return ShowPage(page, {owner, L"Test Assistant", {}});
    });
}

// Finds the page without a name, for pages that are not among the program's own. It gives null
// when no page appears; after the 10 seconds a page that never came to the foreground is still
// returned.
HWND WaitForAnyPage(const AssistantThread& run) {
    HWND found = nullptr;
    e2e::wait_until([&] {
        const auto pages = run.Pages();
        found = pages.empty() ? nullptr : pages.front();
        // Keyboard input goes to the foreground window, so a page that is merely visible is not
        // ready for the keys a test sends.
        return found && ::GetForegroundWindow() == found;
    }, 10s);
    return found;
}

int Ticks(const std::vector<std::string>& log) {
    return static_cast<int>(std::count(log.begin(), log.end(), "event -"));
}

// The test page has Cancel disabled. Escape must then leave it open, while both other ways of
// closing it still give the cancel result.
TEST(PageKeys, EscapeDoesNothingWhileCancelIsDisabledAndAltF4AndTheCloseBoxAlwaysCancel) {
    const struct {
        const char* how;
        std::function<void(HWND)> close;
    } ways[] = {
        {"Alt+F4", [](HWND) { Keys({VK_MENU, VK_F4}); }},
        {"the close box", [](HWND page) { ::PostMessageW(page, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        SharedLog log;
        AssistantThread run = ShowTestPage(log);
        HWND page = WaitForAnyPage(run);
        ASSERT_TRUE(page);
        Keys({VK_ESCAPE});
        // Three ticks logged after the key was sent show that the page goes on handling messages,
        // so the check that follows does not just come too early.
        ASSERT_TRUE(e2e::wait_until([&] { return Ticks(log.Lines()) >= 3; }, 3s)) << "the timer ticks while shown";
        // A wait of zero only asks whether the run has ended, and no result means that it has not.
        EXPECT_FALSE(run.Result(0ms)) << "Escape with Cancel disabled";
        way.close(page);
        EXPECT_EQ(run.Result(), 3);
        ::Sleep(150);
        // The pause before this is longer than three of the timer's 40 ms periods, so a timer left
        // running would have had time to log a tick after the closing line.
        const std::vector<std::string> lines = log.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "shown");
        EXPECT_EQ(lines.back(), "closed 3") << "the timer stopped before the page-closed event";
        // Closing must be reported once, whichever way the page was closed.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "closed 3"), 1);
    }
}

TEST(PageKeys, ThePageIsAFixedModalWindowCentredWithOnlyTheCloseBox) {
    SharedLog log;
    AssistantThread run = ShowTestPage(log);
    HWND page = WaitForAnyPage(run);
    ASSERT_TRUE(page);
    const LONG_PTR style = ::GetWindowLongPtrW(page, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(::GetWindow(page, GW_OWNER), run.Owner());
    RECT r{};
    ::GetWindowRect(page, &r);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    ::GetMonitorInfoW(::MonitorFromWindow(page, MONITOR_DEFAULTTOPRIMARY), &screen);
    // The midpoints are compared with those of the work area, which leaves out the taskbar.
    // Whole-number halving can be off by one: a page from 809 to 1110 has its middle at 959, in a
    // work area of 0 to 1920 with its middle at 960.
    EXPECT_NEAR((r.left + r.right) / 2, (screen.rcWork.left + screen.rcWork.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (screen.rcWork.top + screen.rcWork.bottom) / 2, 1);
    // The indices used below count the standard buttons first, with Continue at 0, and then the
    // page's own controls in order: NoCaption 3, Tick 4, Extra 5. CancelBtn in the description
    // changes a standard button and takes no index of its own.
    wchar_t text[64] = {};
    const PageDescription d = TestPage();
    ::GetWindowTextW(::GetDlgItem(page, PageControlId(3)), text, 64);
    EXPECT_STREQ(text, L"NoCaption") << "a label without a caption shows its name";
    ::GetWindowTextW(::GetDlgItem(page, PageControlId(5)), text, 64);
    EXPECT_STREQ(text, L"Extra") << "so does a button";
    ::GetWindowTextW(::GetDlgItem(page, PageControlId(0)), text, 64);
    EXPECT_STREQ(text, L"Next >") << "the standard caption";

    // A check box toggles on a click and runs its control event; the extra button only runs its event.
    Click(::GetDlgItem(page, PageControlId(4)));
    Click(::GetDlgItem(page, PageControlId(5)));
    // Extra is clicked last, so once its event is in the log the one of Tick must be there too,
    // and a single wait covers both clicks.
    ASSERT_TRUE(e2e::wait_until([&] {
        const auto lines = log.Lines();
        return std::count(lines.begin(), lines.end(), "event Extra") == 1;
    }));
    // Neither the check box nor the extra button may close the page; only the standard buttons end
    // it.
    EXPECT_FALSE(run.Result(0ms));
    const auto lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "event Tick"), 1);
    Click(::GetDlgItem(page, PageControlId(0)));  // Next >
    EXPECT_EQ(run.Result(), 1);
}

// The page is opened with no remembered contact, so the focus starts in NameEdit and Continue
// stays disabled throughout. That leaves four controls in the Tab order.
TEST(PageKeys, TabAndShiftTabWrapRoundAndAnEditTakingTheFocusHasItsTextSelected) {
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kCrashRepRegistryKey);
    RecordedReport report;
    const Settings settings = SettingsWith("Contact|Send Assistant|ContactForm");
    AssistantThread run([&](HWND owner) { return RunAssistant(settings, "Contact", owner, report.Context()); });
    const auto page = WaitForPage(run, "ContactForm");
    ASSERT_TRUE(page);
    HWND name = page->Control("NameEdit"), email = page->Control("EmailEdit"), remember = page->Control("MemCheck"),
         cancel = page->Control("CancelBtn");
    ASSERT_TRUE(WaitForFocus(run, name));
    Type(L"abc");
    ASSERT_TRUE(e2e::wait_until([&] { return page->Text("NameEdit") == L"abc"; }));
    // Continue is held back and Skip disabled: neither takes the focus.
    for (HWND next : {email, remember, cancel, name}) {
        Keys({VK_TAB});
        EXPECT_TRUE(WaitForFocus(run, next));
    }
    // Both start with values that differ from the expected 0 and 3, so a message that went
    // unanswered would fail the checks. The page runs in this same process, so its thread can
    // write to these variables.
    DWORD from = 1, to = 0;
    ::SendMessageW(name, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 3u) << "the whole text is selected";
    for (HWND previous : {cancel, remember, email, name}) {
        // Keys in one call are pressed together, so this is Shift+Tab. Pressing Tab twice takes
        // two calls, as below.
        Keys({VK_SHIFT, VK_TAB});
        EXPECT_TRUE(WaitForFocus(run, previous));
    }
    Keys({VK_TAB});
    Keys({VK_TAB});
    ASSERT_TRUE(WaitForFocus(run, remember));
    Keys({VK_RETURN});  // Enter on a check box moves on as Tab does
    EXPECT_TRUE(WaitForFocus(run, cancel));
    Keys({VK_RETURN});  // and on a button presses it
    EXPECT_EQ(run.Result(), 3);
}

// Writes a picture to a file, shows it in an image control and compares the control's pixels with
// the original, which would differ if the picture were scaled or shifted.
TEST(PageKeys, AnImageWithAFileShowsThatPictureAtItsOwnSize) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"assistant_image_test.bmp";
    const Picture picture = WindowPicture(120, 90, RGB(200, 40, 160));
    ASSERT_TRUE(WriteBitmapFile(picture, path));
    fs::Component root;
    root.className = "TCRTestForm";
    root.name = "TestForm";
    root.children = {Child("INVImage", "Img", {{"File", fs::Value::Str(std::string(path.begin(), path.end()))},
                                               {"Border", fs::Value::Bool(true)}})};
    const PageDescription description = ReadPageDescription(fs::WriteStream(root));
    // This page is shown without a handler, as only its drawing matters here. Its description
    // refers to the file, which has to stay in place until the run is over.
    AssistantThread run([&](HWND owner) {
        PageModel page(description, 1, 1);
        return ShowPage(page, {owner, L"Test Assistant", {}});
    });
    HWND page = WaitForAnyPage(run);
    ASSERT_TRUE(page);
    // The page's own controls come after the standard buttons, so this index is that of the first
    // one, the image.
    HWND image = ::GetDlgItem(page, PageControlId(kStandardButtons));
    RECT r{};
    ::GetClientRect(image, &r);
    // The border adds one pixel on each side, so 120 by 90 becomes 122 by 92.
    EXPECT_EQ(r.right, 120 + 2) << "the picture's own width and the border line";
    EXPECT_EQ(r.bottom, 90 + 2);
    const e2e::image shown = e2e::capture_client_settled(image, 3s);
    ASSERT_EQ(shown.width, 122);
    // The picture starts at (1, 1) inside the border, and its pixels are stored row by row. Its
    // point (10, 10) is element 1210 and is shown at (11, 11). More than 9720 of the 10800 pixels
    // have to match.
    int same = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) same += shown.at(x + 1, y + 1) == picture.pixels[y * 120 + x];
    EXPECT_GT(same, 120 * 90 * 9 / 10) << "drawn unscaled; at (10,10) " << std::hex << shown.at(11, 11) << " for "
                                       << picture.pixels[10 * 120 + 10];
    EXPECT_EQ(e2e::luma(shown.at(0, 0)), 0) << "the border in the window-text colour";
    // Nothing in this description disables Cancel, so here Escape does close the page.
    Keys({VK_ESCAPE});
    EXPECT_EQ(run.Result(), 3);
    ::DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace crashrep::test
