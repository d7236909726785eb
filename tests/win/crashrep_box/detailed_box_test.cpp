// "show bug report": the box again, detailed, over the report as it is made.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>

#include "box_fixture.h"
#include "crashrep/report_text.h"
#include "e2e/clipboard.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/wait.h"

namespace crashrep::test {
namespace {

using e2e::wait_until;

// The order counts, since the tests also name tabs by index, such as 1 for the call stacks and 7
// for disasm. CrashPlan's 8 planned names make 7 tabs, as the two call stacks share one, and
// general in front makes 8.
const std::vector<std::wstring> kCrashTabs{L"general",  L"call stacks", L"modules",    L"processes",
                                           L"hardware", L"cpu regs",    L"stack dump", L"disasm"};

// The messages carry pointers to local buffers, which works because the box runs in another thread
// of this same process. SendMessage returns once that thread has handled the message, so the
// buffer is filled by then.
std::vector<std::wstring> TabTitles(HWND tabs) {
    std::vector<std::wstring> out;
    const int count = static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t title[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = 64;
        ::SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        out.push_back(title);
    }
    return out;
}

// A real click on the tab with this title.
void ClickTab(HWND tabs, const std::wstring& title) {
    const auto titles = TabTitles(tabs);
    // A title that is not there gives an index equal to the size, which the next line turns into a
    // failure naming it.
    const auto at = std::find(titles.begin(), titles.end(), title) - titles.begin();
    ASSERT_LT(at, static_cast<std::ptrdiff_t>(titles.size())) << e2e::utf8(title);
    RECT r{};
    ::SendMessageW(tabs, TCM_GETITEMRECT, at, reinterpret_cast<LPARAM>(&r));
    e2e::left_click(e2e::client_to_screen(tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    // The box's thread handles the click in its own time, so the selection is waited for. A
    // failure leaves only ClickTab, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(wait_until([&] { return ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == at; }));
}

// The row goes in wParam, the column in iSubItem. A row that does not exist yet reads as empty
// text, so a test can poll until it appears.
std::wstring ListText(HWND list, int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    ::SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

std::wstring ColumnTitle(HWND list, int column) {
    wchar_t text[64] = {};
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = text;
    c.cchTextMax = 64;
    ::SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    return text;
}

// Widens byte by byte, without a code page, so the result is right for ASCII only.
std::wstring Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

class DetailedBox : public BoxTest {
protected:
    // The short box, then "show bug report": the detailed one.
    HWND OpenDetailed() {
        const HWND brief = OpenBox();
        if (!brief) return nullptr;
        ClickOn(ChildWithText(brief, L"show bug report"));
        // Both forms have the same window class, so the short one must be gone before the search
        // starts, or WaitForWindow could return it again.
        if (!wait_until([&] { return !::IsWindow(brief); })) return nullptr;
        const HWND box = thread_->WaitForWindow(kBoxClass);
        if (box) {
            tabs_ = ChildOfClass(box, WC_TABCONTROLW);
            list_ = ChildOfClass(box, WC_LISTVIEWW);
            edit_ = ChildOfClass(box, L"Edit");
        }
        return box;
    }
    // Filled by OpenDetailed once the detailed box shows, and null until then.
    HWND tabs_ = nullptr, list_ = nullptr, edit_ = nullptr;
};

TEST_F(DetailedBox, ShowBugReportReopensTheBoxResizableLargerAndWithoutTheShowButton) {
    Prepare();
    const HWND brief = OpenBox();
    ASSERT_NE(brief, nullptr);
    // Measured now because OpenDetailed opens a box of its own: OpenBox replaces thread_, and the
    // old BoxThread's destructor ends this box.
    const RECT small = ClientOf(brief);
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), L"tarnwick.exe");
    const LONG style = ::GetWindowLongW(box, GWL_STYLE);
    // WS_CAPTION is made of two bits, so the masked style is compared with the whole set; a test
    // for non-zero would pass with just one bit.
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU | WS_CAPTION),
              WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU | WS_CAPTION);
    EXPECT_TRUE(::GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(Captions(Buttons(box)), (std::vector<std::wstring>{L"send bug report", L"continue application",
                                                                 L"restart application", L"close application"}));
    const RECT client = ClientOf(box);
    EXPECT_GE(client.right, 640);
    EXPECT_GE(client.bottom, 480);
    EXPECT_GT(client.right, small.right);
    EXPECT_TRUE(wait_until([&] { return TextOf(FocusOf(thread_->Id())) == L"send bug report"; }))
        << "the default button again";
    EXPECT_TRUE(wait_until([&] { return ::GetForegroundWindow() == box; }));

    ASSERT_NE(tabs_, nullptr);
    EXPECT_EQ(TabTitles(tabs_), kCrashTabs);
    const RECT tabs = PlaceOf(tabs_), close = PlaceOf(ChildWithText(box, L"close application"));
    EXPECT_GT(tabs.top, close.bottom) << "below the buttons";
    EXPECT_EQ(tabs.right, close.right) << "as wide as the box's margins allow";
}

TEST_F(DetailedBox, AutoShowBugRepOpensItDetailedAtOnce) {
    Prepare({.settings = {Flag("AutoShowBugRep", true)}});
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(::GetWindowLongW(box, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_EQ(ChildWithText(box, L"show bug report"), nullptr);
}

TEST_F(DetailedBox, GeneralListsTheHeaderFieldsUnderDescriptionAndValue) {
    Prepare();
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(list_, nullptr);
    EXPECT_TRUE(::IsWindowVisible(list_)) << "general is the first tab shown";
    EXPECT_EQ(ColumnTitle(list_, 0), L"description");
    EXPECT_EQ(ColumnTitle(list_, 1), L"value");
    const auto fields = CrashPlan().fields;
    ASSERT_EQ(::SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(ListText(list_, static_cast<int>(i), 0), Wide(fields[i].name));
        EXPECT_EQ(ListText(list_, static_cast<int>(i), 1), Wide(fields[i].content));
    }
    // The 5 planned fields fill rows 0 to 4, so the new one must appear as row 5 while the box
    // stays open.
    report_->SetField("assistant", "a field added later");
    EXPECT_TRUE(wait_until([&] { return ListText(list_, static_cast<int>(fields.size()), 1) == L"a field added later"; }));
}

TEST_F(DetailedBox, EachTabShowsItsSectionsInAFixedPitchText) {
    Prepare();
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(edit_, nullptr);
    EXPECT_TRUE(::GetWindowLongW(edit_, GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(::GetWindowLongW(edit_, GWL_STYLE) & ES_MULTILINE);
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(edit_, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"Courier New");

    ASSERT_NO_FATAL_FAILURE(ClickTab(tabs_, L"call stacks"));
    EXPECT_TRUE(::IsWindowVisible(edit_));
    EXPECT_FALSE(::IsWindowVisible(list_));
    const auto plan = CrashPlan();
    // Two sections share this tab: each has a line with its name and a colon, then its text with
    // CR LF line ends, and a further CR LF parts them.
    EXPECT_EQ(TextOf(edit_), Wide("call stack main thread:\r\n" + CrLfLines(plan.sections[0].content) + "\r\n" +
                                    "call stack thread 2:\r\n" + CrLfLines(plan.sections[1].content)))
        << "each thread's stack under its name";

    ASSERT_NO_FATAL_FAILURE(ClickTab(tabs_, L"cpu regs"));
    // A tab with a single section shows the text without its name, and the last line ends in CR LF
    // though the planned text has no line end.
    EXPECT_EQ(TextOf(edit_), L"eax = 00000005  ebx = 00000000\r\n");
    ASSERT_NO_FATAL_FAILURE(ClickTab(tabs_, L"general"));
    EXPECT_TRUE(::IsWindowVisible(list_));
    EXPECT_FALSE(::IsWindowVisible(edit_));
}

TEST_F(DetailedBox, APendingSectionWillBeCalculatedSoonUntilItIsThere) {
    Prepare();
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickTab(tabs_, L"disasm"));
    // CrashPlan lists "disassembling" as planned but gives it no text, so its tab is there with
    // this placeholder.
    EXPECT_EQ(TextOf(edit_), L">> will be calculated soon\r\n");

    // From another thread, as the section thread adds it.
    std::thread([&] { report_->SetSection("disassembling", "00401a2b  mov eax, [ebx]   <--"); }).join();
    // The joined thread has finished SetSection, but the box updates its page on its own thread,
    // hence the wait. The text must change without another click on the tab.
    EXPECT_TRUE(wait_until([&] { return TextOf(edit_) == L"00401a2b  mov eax, [ebx]   <--\r\n"; }))
        << e2e::utf8(TextOf(edit_));

    // The assistant's sections come later, each with its tab.
    report_->SetSection("error details", "it broke when I clicked");
    // This name was never planned, so a ninth tab comes at the end and disasm keeps index 7.
    auto withDetails = kCrashTabs;
    withDetails.push_back(L"error details");
    EXPECT_TRUE(wait_until([&] { return TabTitles(tabs_) == withDetails; }));
    EXPECT_EQ(::SendMessageW(tabs_, TCM_GETCURSEL, 0, 0), 7) << "the tab shown stays shown";
}

// After the buttons, Tab reaches the tabs and then the page shown; Ctrl+Tab turns the pages.
TEST_F(DetailedBox, TabGoesFromTheButtonsToTheTabsAndThePageAndCtrlTabTurnsThePages) {
    Prepare();
    std::atomic<int> sends = 0;
    // Set after Prepare, which leaves the callbacks empty, and before OpenDetailed starts the
    // thread that uses the request. The counter is atomic because the test reads it while the box
    // runs.
    request_->onSend = [&](HWND) { ++sends; };
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    const auto focus = [&] { return FocusOf(thread_->Id()); };
    ASSERT_TRUE(wait_until([&] { return TextOf(focus()) == L"send bug report"; }));
    // The focus starts on the send button, so that one comes last: six presses lead once round and
    // back to it. The list stands for the page, as general is shown.
    const std::vector<HWND> order{ChildWithText(box, L"continue application"), ChildWithText(box, L"restart application"),
                                  ChildWithText(box, L"close application"), tabs_, list_,
                                  ChildWithText(box, L"send bug report")};
    for (HWND next : order) {
        PressKeys(box, {VK_TAB});
        EXPECT_TRUE(wait_until([&] { return focus() == next; })) << "Tab to " << e2e::utf8(ClassOf(next));
    }
    PressKeys(box, {VK_SHIFT, VK_TAB});
    EXPECT_TRUE(wait_until([&] { return focus() == list_; })) << "and back";

    // The list has the focus and is hidden when the page turns, so the focus has to move to a
    // control that stays.
    PressKeys(box, {VK_CONTROL, VK_TAB});
    EXPECT_TRUE(wait_until([&] { return ::SendMessageW(tabs_, TCM_GETCURSEL, 0, 0) == 1; }));
    EXPECT_TRUE(wait_until([&] { return ::IsWindowVisible(edit_) != FALSE; })) << "the call stacks' page";
    EXPECT_TRUE(wait_until([&] { return focus() == tabs_; })) << "the focus leaves the page that went";
    // Two steps back from tab 1: first to 0, then round the end to 7.
    PressKeys(box, {VK_CONTROL, VK_SHIFT, VK_TAB});
    PressKeys(box, {VK_CONTROL, VK_SHIFT, VK_TAB});
    EXPECT_TRUE(wait_until([&] { return ::SendMessageW(tabs_, TCM_GETCURSEL, 0, 0) == 7; })) << "round to disasm";
    PressKeys(box, {VK_RETURN});
    EXPECT_TRUE(wait_until([&] { return sends == 1; })) << "Enter on the tabs presses the default button";
}

TEST_F(DetailedBox, OneThreadsStackIsTheCallStack) {
    auto plan = CrashPlan();
    // Index 1 is the second thread's stack in both lists. With its name left in planned, the
    // section would count as pending instead of absent.
    plan.sections.erase(plan.sections.begin() + 1);
    plan.planned.erase(plan.planned.begin() + 1);
    Prepare({.settings = {}, .canContinue = true, .plan = plan});
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    auto tabs = kCrashTabs;
    tabs[1] = L"call stack";
    EXPECT_EQ(TabTitles(tabs_), tabs);
    ASSERT_NO_FATAL_FAILURE(ClickTab(tabs_, L"call stack"));
    EXPECT_EQ(TextOf(edit_), Wide(CrLfLines(plan.sections[0].content)));
}

TEST_F(DetailedBox, CtrlCCopiesTheReportAsFarAsItIsMade) {
    Prepare();
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    // The focus is on a button and not in a text control, so the box itself must answer Ctrl+C.
    PressKeys(box, {VK_CONTROL, 'C'});
    const std::wstring expected = Wide(report_->Text());
    // Guards the comparison below, where an empty report could match an empty clipboard.
    EXPECT_NE(expected.find(L"exception message"), std::wstring::npos);
    EXPECT_TRUE(wait_until([&] { return e2e::clipboard_text() == expected; })) << e2e::utf8(e2e::clipboard_text());
}

TEST_F(DetailedBox, KeysAndButtonsChooseAsInTheShortForm) {
    const std::pair<const char*, std::function<void(HWND)>> ways[] = {
        {"Escape", [](HWND box) { PressKeys(box, {VK_ESCAPE}); }},
        {"close box", [](HWND box) { ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"restart", [](HWND box) { ClickOn(ChildWithText(box, L"restart application")); }},
    };
    // Paired with the ways by index, so a new way needs its choice at the same position.
    const BoxChoice expected[] = {BoxChoice::Close, BoxChoice::Close, BoxChoice::Restart};
    for (size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(ways[i].first);
        Prepare({.settings = {}, .canContinue = false, .plan = CrashPlan()});
        const HWND box = OpenDetailed();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(::IsWindowEnabled(ChildWithText(box, L"continue application")));
        ways[i].second(box);
        // On a time-out Result gives nothing, which equals none of the choices, so a box that
        // stays open fails here.
        EXPECT_EQ(thread_->Result(), expected[i]);
        EXPECT_FALSE(ChangeNoticeSet()) << "the report no longer calls a box that is gone";
        // The thread must go before the next round, as Prepare replaces the settings, report and
        // request it was started with.
        thread_.reset();
    }
}

TEST_F(DetailedBox, ResizingKeepsTheColumnAtTheRightAndThePagesFillingTheRest) {
    Prepare();
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    RECT frame{};
    ::GetWindowRect(box, &frame);
    ::SetWindowPos(box, nullptr, 0, 0, frame.right - frame.left + 150, frame.bottom - frame.top + 90,
                   SWP_NOMOVE | SWP_NOZORDER);
    const RECT client = ClientOf(box);
    const RECT close = PlaceOf(ChildWithText(box, L"close application"));
    const RECT send = PlaceOf(ChildWithText(box, L"send bug report"));
    const RECT tabs = PlaceOf(tabs_);
    // The send button's left edge serves as the margin for the other sides. With a margin of 12
    // and a client width of 800, the close button and the tabs must both end at 788.
    const int margin = send.left;
    EXPECT_EQ(client.right - close.right, margin);
    EXPECT_EQ(tabs.left, margin);
    EXPECT_EQ(tabs.right, client.right - margin);
    EXPECT_EQ(tabs.bottom, client.bottom - margin);

    // Asking the box directly gives its limits without dragging the frame. With both buttons 150
    // wide, the smallest width must be more than 300.
    MINMAXINFO limits{};
    ::SendMessageW(box, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_GT(limits.ptMinTrackSize.x, close.right - close.left + send.right - send.left)
        << "never so small that the buttons overlap";
}

TEST_F(DetailedBox, Screenshots) {
    // The pointer is parked in the corner before the box opens and again after each step that
    // clicks, since a control under it could be drawn highlighted in the picture.
    e2e::move_pointer({0, 0});
    Prepare();
    const HWND box = OpenDetailed();
    ASSERT_NE(box, nullptr);
    e2e::move_pointer({0, 0});
    SaveScreenshot(box, L"crashrep-box-detailed-general.png");
    ASSERT_NO_FATAL_FAILURE(ClickTab(tabs_, L"call stacks"));
    e2e::move_pointer({0, 0});
    SaveScreenshot(box, L"crashrep-box-detailed-call-stacks.png");
    ASSERT_NO_FATAL_FAILURE(ClickTab(tabs_, L"disasm"));
    e2e::move_pointer({0, 0});
    SaveScreenshot(box, L"crashrep-box-detailed-pending.png");
}

}  // namespace
}  // namespace crashrep::test
