// The glow button in its window: the click rule as real messages, the keys that must
// not click it, the fade timer, the erase answer, and a failing click handler.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../glow/support/metafile_recorder.h"
#include "glow/look.h"
#include "ui/graphics.h"
#include "main_window_fixture.h"

namespace tarnwick::test {
namespace {

using glow::Look;

// One mouse message of a sequence and the point it is sent at.
struct Step {
    UINT msg;
    int x, y;  // client coordinates of the button; W and H stand for its width and height
};
// The real size is known only once the window is loaded, after this table is built. The values are
// far from any real coordinate used here, and so are W - 1 = -1001 and H - 1 = -2001, which the
// test resolves as well.
constexpr int W = -1000, H = -2000;  // placeholders resolved against the button's size

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique. The look is read after the last message, before any fade tick.
struct MouseCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
    Look lookAfter;
};

// The two edge releases send no move first, so the release point itself has to end the hover and
// give Normal. The sequences that end inside leave the pointer over the button, hence Hot.
const MouseCase kMouseCases[] = {
    {"press_and_release_inside", {{WM_MOUSEMOVE, 10, 10}, {WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 10, 10}}, 1, Look::Hot},
    {"out_and_back_before_release",
     {{WM_LBUTTONDOWN, 10, 10}, {WM_MOUSEMOVE, 10, -20}, {WM_MOUSEMOVE, 10, 10}, {WM_LBUTTONUP, 10, 10}}, 1, Look::Hot},
    {"release_outside", {{WM_LBUTTONDOWN, 10, 10}, {WM_MOUSEMOVE, 10, -20}, {WM_LBUTTONUP, 10, -20}}, 0, Look::Normal},
    {"release_on_x_equal_w", {{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, W, 10}}, 0, Look::Normal},
    {"release_on_y_equal_h", {{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 10, H}}, 0, Look::Normal},
    {"release_on_the_last_pixel", {{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, W - 1, H - 1}}, 1, Look::Hot},
    // The class takes no double clicks, so the second press comes as a plain press.
    {"double_click_is_two_clicks",
     {{WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 10, 10}, {WM_LBUTTONDOWN, 10, 10}, {WM_LBUTTONUP, 10, 10}}, 2, Look::Hot},
    {"right_button", {{WM_RBUTTONDOWN, 10, 10}, {WM_RBUTTONUP, 10, 10}}, 0, Look::Normal},
    {"middle_button", {{WM_MBUTTONDOWN, 10, 10}, {WM_MBUTTONUP, 10, 10}}, 0, Look::Normal},
};

class GlowButtonMouseTest : public ::testing::TestWithParam<MouseCase> {};

// Sends the messages straight to the button's window procedure, so the click handler has already
// run when SendMessageW returns and state can be checked after each step.
TEST_P(GlowButtonMouseTest, ClicksAndLooks) {
    auto w = LoadMainWindow();
    auto* button = w->tarnwick_toggle_btn;
    int clicks = 0;
    button->OnClick = [&](ui::TObject* sender) {
        EXPECT_EQ(sender, button);
        // Read inside the handler, this sees the capture at the moment of the click; the check
        // after the loop could not tell which came first.
        EXPECT_NE(::GetCapture(), button->Handle()) << "the capture ends before the click";
        ++clicks;
    };
    for (Step s : GetParam().steps) {
        // Only the exact placeholders are replaced. For a button 250 wide, W becomes 250 and W - 1
        // becomes 249, while a value such as 10 passes through.
        const int x = s.x == W ? button->Width() : s.x == W - 1 ? button->Width() - 1 : s.x;
        const int y = s.y == H ? button->Height() : s.y == H - 1 ? button->Height() - 1 : s.y;
        // Moves carry no MK_LBUTTON even during a press, so the expected looks depend on the press
        // the button remembers, not on the key flags.
        const WPARAM keys = s.msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
        ::SendMessageW(button->Handle(), s.msg, keys, MAKELPARAM(static_cast<short>(x), static_cast<short>(y)));
        if (s.msg == WM_LBUTTONDOWN) {
            EXPECT_EQ(::GetCapture(), button->Handle()) << "a press captures the pointer";
            EXPECT_EQ(button->Input().CurrentLook(), Look::Down);
        }
        // A move before any press is plain hovering and is left out here. Testing y alone is
        // enough because the table's only moves outside go to y = -20.
        if (s.msg == WM_MOUSEMOVE && button->Input().Held()) {
            EXPECT_EQ(button->Input().CurrentLook(), y < 0 ? Look::Hot : Look::Down) << "the look follows the pointer";
        }
    }
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(button->Input().CurrentLook(), GetParam().lookAfter);
    EXPECT_NE(::GetCapture(), button->Handle());
    EXPECT_NE(::GetFocus(), button->Handle()) << "a click never focuses the button";
}

INSTANTIATE_TEST_SUITE_P(Sequences, GlowButtonMouseTest, ::testing::ValuesIn(kMouseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler throws during the button-up message. The error must end up in LastException, and the
// press, capture and look must be as after a click that worked.
TEST(GlowButton, AFailingClickHandlerLeavesTheButtonInOrder) {
    auto w = LoadMainWindow();
    auto* button = w->tarnwick_toggle_btn;
    button->OnClick = [](ui::TObject*) { throw std::runtime_error("handler failed"); };
    // Cleared so that a message left by an earlier test cannot satisfy the check below.
    AppEnvironment::LastException().clear();
    ::SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(AppEnvironment::LastException(), L"handler failed");
    EXPECT_NE(::GetCapture(), button->Handle());
    EXPECT_EQ(button->Input().CurrentLook(), Look::Hot);
    EXPECT_FALSE(button->Input().Held());
    EXPECT_TRUE(button->Input().Running()) << "the release fade was set before the handler ran";
    EXPECT_TRUE(button->FadeTimerActive());
}

TEST(GlowButton, WindowClassAndBackground) {
    auto w = LoadMainWindow();
    HWND h = w->tarnwick_toggle_btn->Handle();
    // With CS_DBLCLKS Windows would send WM_LBUTTONDBLCLK in place of the second WM_LBUTTONDOWN,
    // and the two-click sequence above would not match real use.
    EXPECT_FALSE(::GetClassLongPtrW(h, GCL_STYLE) & CS_DBLCLKS) << "a double click must arrive as two presses";
    EXPECT_FALSE(::GetWindowLongPtrW(h, GWL_STYLE) & WS_TABSTOP);
    win32::unique_window_dc dc(h);
    // A nonzero answer tells Windows that no further erasing is needed before the paint.
    EXPECT_EQ(::SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0), 1)
        << "the background erase is answered as done";
    // A metafile DC keeps whatever is drawn into it: the erase must leave it empty,
    // the paint alone covering the background.
    glow::test::MetafileRecorder recorder;
    ASSERT_TRUE(recorder.dc());
    EXPECT_NE(::SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(recorder.dc()), 0), 0);
    EXPECT_TRUE(recorder.Finish().types.empty()) << "the erase draws nothing";
}

// A move onto the button starts the hover fade. The ticks are sent by hand with timer id 1 and no
// messages are pumped, so the count does not depend on the clock.
TEST(GlowButton, TheFadeTimerLivesOnlyWhileAFadeRuns) {
    auto w = LoadMainWindow();
    auto* button = w->tarnwick_toggle_btn;
    EXPECT_FALSE(button->FadeTimerActive()) << "an idle button has no timer";
    ::SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    ASSERT_TRUE(button->FadeTimerActive());
    int ticks = 0;
    // The limit of 20 ends the loop if the timer never stops; the count of 5 then fails instead of
    // the test hanging.
    while (button->FadeTimerActive() && ticks < 20) {
        ::SendMessageW(button->Handle(), WM_TIMER, 1, 0);
        ++ticks;
    }
    EXPECT_EQ(ticks, 5) << "a fade takes five steps";
    EXPECT_FALSE(button->Input().Running());
}

// Here no tick is sent by hand: the fade advances only as the system's own timer messages are
// dispatched, which also proves that a timer was really set.
TEST(GlowButton, ARealTimerCarriesTheFadeToItsEnd) {
    auto w = LoadMainWindow();
    auto* button = w->tarnwick_toggle_btn;
    ::ShowWindow(w->Handle(), SW_SHOWNOACTIVATE);
    ::SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    ASSERT_TRUE(button->Input().Running());
    const DWORD start = ::GetTickCount();
    // The unsigned difference stays right even if the tick count wraps to zero. Two seconds is
    // ample for a fade of about 150 ms.
    while (button->Input().Running() && ::GetTickCount() - start < 2000) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump(1);
    }
    EXPECT_FALSE(button->Input().Running());
    EXPECT_FALSE(button->FadeTimerActive());
    // KillTimer returns zero when no such timer exists, so this asks the system rather than the
    // button's own record.
    EXPECT_FALSE(::KillTimer(button->Handle(), 1)) << "the system timer is gone too";
    // The last step must land exactly on the Hot colors, with no rounding left over.
    EXPECT_EQ(button->Input().Current(), glow::LookColors(button->Appearance(), Look::Hot, &ui::SystemColor));
    // The bound is 4 * 30 = 120 ms, not 150, as start is read after the timer was set and
    // GetTickCount moves in coarse steps.
    EXPECT_GE(::GetTickCount() - start, 4u * 30u) << "five steps 30 ms apart";
}

// Leaves after two of the five steps. The fade out does not start from the half-mixed color:
// Current() is already the full Hot color right after the leave message, with the timer running
// for the way back.
TEST(GlowButton, AnInterruptedFadeInFadesOutFromFullHot) {
    auto w = LoadMainWindow();
    auto* button = w->tarnwick_toggle_btn;
    ::SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    ::SendMessageW(button->Handle(), WM_TIMER, 1, 0);
    ::SendMessageW(button->Handle(), WM_TIMER, 1, 0);
    ::SendMessageW(button->Handle(), WM_MOUSELEAVE, 0, 0);
    const glow::FaceColors hot = glow::LookColors(button->Appearance(), Look::Hot, &ui::SystemColor);
    EXPECT_EQ(button->Input().Current().border, hot.border);
    EXPECT_EQ(button->Input().Current().upperTo, hot.upperTo);
    EXPECT_TRUE(button->FadeTimerActive());
}

// Keys reach the window, never the button: none of them clicks it or focuses it.
TEST(GlowButton, NoKeyClicksOrFocusesIt) {
    auto w = LoadMainWindow();
    ::ShowWindow(w->Handle(), SW_SHOW);
    ::SetForegroundWindow(w->Handle());
    Pump();
    // SendInput goes to whichever window is in the foreground, so without this the keys would land
    // elsewhere and the checks would pass without testing anything.
    ASSERT_EQ(::GetForegroundWindow(), w->Handle()) << "the keys must reach this window";
    auto* button = w->tarnwick_toggle_btn;
    int clicks = 0;
    button->OnClick = [&](ui::TObject*) { ++clicks; };
    // Each inner list is one chord, and its last key identifies it in a failure message.
    const std::vector<std::vector<WORD>> keys = {{VK_TAB}, {VK_RETURN}, {VK_SPACE}, {VK_ESCAPE},
                                                 {VK_MENU, 'C'}, {VK_MENU, 'L'}, {VK_MENU, 'H'}};
    for (const auto& combo : keys) {
        std::vector<INPUT> in;
        const auto key = [](WORD vk, DWORD flags) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wVk = vk;
            i.ki.dwFlags = flags;
            return i;
        };
        for (WORD k : combo) in.push_back(key(k, 0));
        // Keys are released in reverse order, so {VK_MENU, 'C'} gives Alt down, C down, C up, Alt
        // up, and Alt is held for the whole of the C stroke.
        for (auto it = combo.rbegin(); it != combo.rend(); ++it) in.push_back(key(*it, KEYEVENTF_KEYUP));
        ::SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
        // SendInput only queues the keys; they have to be pumped before the checks mean anything.
        Pump(5);
        // The count is not reset between chords, so after one click the later chords fail too; the
        // first key reported is the cause.
        EXPECT_EQ(clicks, 0) << "key " << combo.back();
        EXPECT_EQ(::GetFocus(), w->Handle()) << "the window keeps the focus itself, key " << combo.back();
        // Alt alone would leave the menu bar selected; Escape leaves it.
        ::SendMessageW(w->Handle(), WM_CANCELMODE, 0, 0);
    }
}

}  // namespace
}  // namespace tarnwick::test
