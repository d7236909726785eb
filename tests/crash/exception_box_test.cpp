// The crash reporter's box in the crash program: Ctrl+C, "show bug report"
// with the detailed form's tabs and pages, and the screenshots of both forms.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "crash_fixture.h"
#include "e2e/clipboard.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "report_expectations.h"

namespace crash_e2e {
namespace {

// Ctrl+C to the foreground window until the clipboard holds what `wanted`
// accepts; the clipboard is read a while after each press, so that the test's
// reading does not keep it open when the box would write it.
std::wstring copy_with_ctrl_c(const std::function<bool(const std::wstring&)>& wanted) {
    std::wstring text;
    // The condition is tested before the first key press, so `wanted` must reject an empty text or
    // nothing would be copied. After 20 attempts the last text is returned even if it was not
    // accepted, which is why the callers check it again.
    for (int attempt = 0; attempt < 20 && !wanted(text); ++attempt) {
        e2e::press_keys({VK_CONTROL, 'C'});
        ::Sleep(150);
        text = e2e::clipboard_text();
    }
    return text;
}

using ExceptionBox = CrashProgramTest;

HWND child_of_class(HWND parent, const wchar_t* window_class, bool visible_only = false) {
    // A tabbed form can hold several controls of one class, and visible_only then picks the one on
    // the page that is showing.
    for (HWND c : e2e::child_windows(parent))
        if (e2e::has_class(c, window_class) && (!visible_only || ::IsWindowVisible(c))) return c;
    return nullptr;
}

SIZE size_of(HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// The fault is raised on a thread so that the report has two call stacks to show, the raising
// thread's and the main thread's. The texts copied from the short and the detailed form are kept
// to the end and compared with the saved file.
TEST_F(ExceptionBox, CopiesTheMessageAndShowsTheReportDetailedInItsTabs) {
    ASSERT_NO_FATAL_FAILURE(start(L"av thread"));
    const HWND box = wait_box();
    ASSERT_NE(box, nullptr);
    ASSERT_NO_FATAL_FAILURE(save_screenshot(box, L"crashrep-e2e-box.png"));

    // Ctrl+C in the short form: the exception's message.
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    // The keys go to whichever window is in the foreground. The clipboard was emptied before, so
    // that a message left from an earlier run cannot pass for this copy.
    ASSERT_TRUE(e2e::bring_to_front(box));
    const std::regex message("Access violation at address [0-9A-F]{16}\\. Read of address 0{16}");
    const std::wstring copied_message = copy_with_ctrl_c([&](const std::wstring& text) {
        return std::regex_match(e2e::ansi(text), message);
    });
    EXPECT_TRUE(std::regex_match(e2e::ansi(copied_message), message)) << e2e::utf8(copied_message);

    // Measured before the click, because the short form gives way to the detailed one.
    const SIZE short_size = size_of(box);
    click(box_button(box, L"show bug report"));
    // Both forms have the same window class, so the short one is excluded by its handle; it may
    // still be visible for a moment.
    const HWND detailed = wait_other_window(*app_, box_class, box);
    ASSERT_NE(detailed, nullptr) << "the box reopens detailed";
    // Either a destroyed or a merely hidden short form will do.
    EXPECT_FALSE(::IsWindow(box) && ::IsWindowVisible(box)) << "in place of the short form";
    const LONG style = ::GetWindowLongW(detailed, GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
        << "resizable, with minimise and maximise boxes";
    EXPECT_GT(size_of(detailed).cx, short_size.cx);
    EXPECT_GT(size_of(detailed).cy, short_size.cy);
    // "show bug report" is missing here, as the report is already on view.
    EXPECT_EQ(button_captions(detailed), (std::vector<std::wstring>{L"send bug report", L"continue application",
                                                                    L"restart application", L"close application"}));

    const HWND tabs = child_of_class(detailed, WC_TABCONTROLW);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tab_titles(tabs), (std::vector<std::wstring>{L"general", L"call stacks", L"modules", L"processes",
                                                           L"hardware", L"cpu regs", L"stack dump", L"disasm"}))
        << "the raising thread and the main thread: call stacks";
    const HWND fields = child_of_class(detailed, WC_LISTVIEWW, true);
    ASSERT_NE(fields, nullptr) << "the general page's list";
    // The count comes back as the message's plain result, so no memory in the other process is
    // needed, unlike for the tab titles.
    EXPECT_GT(::SendMessageW(fields, LVM_GETITEMCOUNT, 0, 0), 5);
    ASSERT_NO_FATAL_FAILURE(save_screenshot(detailed, L"crashrep-e2e-box-detailed.png"));

    // Ctrl+Tab: the next page, both threads' call stacks.
    const program_log log = this->log();
    ASSERT_EQ(log.raises.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(press_keys_on(detailed, {VK_CONTROL, VK_TAB}));
    HWND page = nullptr;
    EXPECT_TRUE(e2e::wait_until([&] {
        // Looked up again on every poll, because the visible edit control changes with the page.
        // The variable outlives the lambda, so a failure can print the text that was last seen.
        page = child_of_class(detailed, L"Edit", true);
        const std::wstring text = page ? text_of(page) : L"";
        return text.find(L"thread (" + std::to_wstring(log.raises[0].thread) + L"):") != std::wstring::npos &&
               text.find(L"main thread (" + std::to_wstring(log.starts[0].thread) + L"):") != std::wstring::npos &&
               text.find(L"ReadNowhere") != std::wstring::npos;
    })) << (page ? e2e::utf8(text_of(page)) : "no page");
    ASSERT_NO_FATAL_FAILURE(save_screenshot(detailed, L"crashrep-e2e-box-call-stacks.png"));

    // Ctrl+C in the detailed form: the whole report, once it is complete.
    const std::wstring copied_report = copy_with_ctrl_c([](const std::wstring& text) {
        return text.find(L"\r\ndisassembling:\r\n") != std::wstring::npos;
    });
    EXPECT_NE(copied_report.find(L"\r\ndisassembling:\r\n"), std::wstring::npos) << e2e::utf8(copied_report);

    ASSERT_NO_FATAL_FAILURE(press_keys_on(detailed, {VK_ESCAPE}));
    ASSERT_TRUE(e2e::wait_until([&] { return report_file_written(); })) << "Escape continues: the report is saved";
    EXPECT_TRUE(app_->running());
    // The process has to be gone before read_report, which must not run while the report is being
    // saved.
    ASSERT_NO_FATAL_FAILURE(close_program_window(0));
    const bug_report report = read_report();
    EXPECT_EQ(report.field("exception message"), e2e::ansi(copied_message));
    // The file ends with one line break more than the text on the clipboard; apart from that the
    // two must match exactly.
    EXPECT_EQ(report.text, e2e::ansi(copied_report) + "\r\n") << "the box copies the report that is saved";
}

}  // namespace
}  // namespace crash_e2e
