// The please-wait window, while something waits for the report.
#include <gtest/gtest.h>

#include <atomic>

#include "box_fixture.h"
#include "e2e/wait.h"

namespace crashrep::test {
namespace {

using e2e::wait_until;

// A window of the waiting thread, standing for the exception box.
HWND MakeThreadWindow() {
    // Must run on the thread that will wait, since a window belongs to the thread that creates it.
    // It starts enabled, so a disabled state seen later comes from the wait.
    const HWND w = ::CreateWindowExW(0, L"STATIC", L"the box", WS_OVERLAPPED | WS_VISIBLE, 10, 10, 200, 80, nullptr,
                                     nullptr, nullptr, nullptr);
    return w;
}

TEST(PleaseWait, ShowsWhileTheReportIsNotDoneWithTheThreadsOtherWindowsDisabled) {
    const Settings settings = BoxSettings();
    // Both cross threads: the test sets `done` and the waiting thread polls it, while `other` goes
    // the opposite way.
    std::atomic<bool> done = false;
    std::atomic<HWND> other = nullptr;
    BoxThread waiting([&] {
        other = MakeThreadWindow();
        ::SetFocus(other);
        WaitWithPleaseWaitWindow(settings, [&] { return done.load(); });
        // Asked on the waiting thread, because GetFocus sees only the calling thread's windows,
        // and before the window is destroyed. The answer travels out as a BoxChoice, the thread's
        // one result.
        const bool enabledAgain = ::IsWindowEnabled(other) && ::GetFocus() == other;
        ::DestroyWindow(other);
        return enabledAgain ? BoxChoice::Continue : BoxChoice::Close;
    });
    // Once this window is found, `other` is set too, as the waiting thread stores it before it
    // begins to wait.
    const HWND wait = waiting.WaitForWindow(kPleaseWaitClass);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(TextOf(wait), L"Information");
    EXPECT_NE(ChildWithText(wait, L"Please wait a moment..."), nullptr);
    EXPECT_TRUE(::GetWindowLongW(wait, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(::IsWindowEnabled(other)) << "the box waits with it";
    ::Sleep(150);
    // The predicate has stayed false, so the wait must not have ended by itself.
    EXPECT_TRUE(waiting.Running());
    SaveScreenshot(wait, L"crashrep-please-wait.png");

    done = true;
    EXPECT_EQ(waiting.Result(), BoxChoice::Continue) << "the other window is enabled again, with the focus";
    EXPECT_FALSE(::IsWindow(wait));
}

// At namespace scope because the hook procedure must be a lambda without captures, which cannot
// reach the test's locals.
std::atomic<int> windowsMade = 0;

TEST(PleaseWait, ShowsNothingWhenTheReportIsDoneAlready) {
    const Settings settings = BoxSettings();
    std::atomic<int> asked = 0;
    windowsMade = 0;
    BoxThread waiting([&] {
        // Counts every window made on this thread.
        const HHOOK hook = ::SetWindowsHookExW(
            WH_CBT,
            [](int code, WPARAM w, LPARAM l) -> LRESULT {
                // Passing the call on matters: a nonzero result from a CBT hook would prevent the
                // window from being created.
                if (code == HCBT_CREATEWND) ++windowsMade;
                return ::CallNextHookEx(nullptr, code, w, l);
            },
            nullptr, ::GetCurrentThreadId());
        WaitWithPleaseWaitWindow(settings, [&] {
            ++asked;
            return true;
        });
        ::UnhookWindowsHookEx(hook);
        return BoxChoice::Continue;
    });
    EXPECT_EQ(waiting.Result(), BoxChoice::Continue);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(windowsMade, 0);
}

}  // namespace
}  // namespace crashrep::test
