// The real tarnwick.exe under Wine, driven from outside with real mouse and keyboard input.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "e2e/design_scale.h"

namespace e2e {
namespace {

using tarnwick::test::kCapsLockOffMap;

// Inside the first characters of the link line, which sits at 55,162 and is 19 pixels high.
POINT link_point() { return {scaled(65), scaled(170)}; }

std::vector<std::string> log_lines() {
    std::ifstream in{std::filesystem::path(url_log)};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Wine puts every CW_USEDEFAULT window at 0,0, which would hide the difference from the
// resource's Left/Top 0,0; the start-up position is the place Windows then gives such a window.
constexpr POINT windows_place{137, 91};

TEST_F(AppE2E, OpensWithItsCaptionLayoutAndStateWhereWindowsPlacesIt) {
    ASSERT_NO_FATAL_FAILURE(start({.show = {}, .position = windows_place, .folder = {}}));

    EXPECT_EQ(window_text(main_), L"Tarnwick v1.1 Freeware");
    RECT client{};
    ::GetClientRect(main_, &client);
    EXPECT_EQ(client.right, scaled(291));
    EXPECT_EQ(client.bottom, scaled(192));
    const LONG style = ::GetWindowLongW(main_, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "the frame must not be resizable";

    RECT button{};
    ::GetWindowRect(button_, &button);
    ::MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&button), 2);
    EXPECT_EQ(button.left, scaled(20));
    EXPECT_EQ(button.top, scaled(40));
    EXPECT_EQ(button.right, scaled(20 + 250));
    EXPECT_EQ(button.bottom, scaled(40 + 65));
    EXPECT_TRUE(button_reads(offer_disable)) << "the state is read before the first showing";

    const HWND application = app_->find_window(L"TApplication");
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(window_text(application), L"");
    EXPECT_FALSE(::IsWindowVisible(application));
    EXPECT_TRUE(::GetWindowLongW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    RECT frame{};
    ::GetWindowRect(main_, &frame);
    EXPECT_EQ(frame.left, windows_place.x) << "the window must open where Windows places it (CW_USEDEFAULT)";
    EXPECT_EQ(frame.top, windows_place.y);

    ASSERT_NO_FATAL_FAILURE(save_screenshot(main_, L"main-window.png"));
}

// The glow button at rest, under the pointer and held down, as the user sees it.
TEST_F(AppE2E, GlowButtonLooks) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(button_reads(offer_disable));
    const image normal = capture_settled(button_);
    ASSERT_NO_FATAL_FAILURE(save_screenshot(button_, L"glow-normal.png"));

    move_pointer(client_centre(button_));
    ASSERT_TRUE(wait_until([&] { return capture_client(button_) != normal; }))
        << "the pointer over the button shows the hot look";
    const image hot = capture_settled(button_);
    ASSERT_NO_FATAL_FAILURE(save_screenshot(button_, L"glow-hot.png"));

    left_down(client_centre(button_));
    ASSERT_TRUE(wait_until([&] { return capture_client(button_) != hot; })) << "a press shows the pressed look";
    const image pressed = capture_settled(button_);
    ASSERT_NO_FATAL_FAILURE(save_screenshot(button_, L"glow-pressed.png"));
    EXPECT_EQ(window_text(button_), offer_disable) << "no click before the release";

    left_up(client_centre(button_));
    EXPECT_TRUE(button_reads(offer_enable));
}

TEST_F(AppE2E, OpensMaximisedWhenStartedSo) {
    ASSERT_NO_FATAL_FAILURE(start({.show = SW_SHOWMAXIMIZED, .position = {}, .folder = {}}));
    EXPECT_TRUE(wait_until([&] { return ::IsZoomed(main_) != FALSE; }));
}

TEST_F(AppE2E, ShowMinimizedAtStartLeavesItNormal) {
    ASSERT_NO_FATAL_FAILURE(start({.show = SW_SHOWMINIMIZED, .position = {}, .folder = {}}));
    EXPECT_FALSE(::IsIconic(main_));
    EXPECT_FALSE(::IsZoomed(main_));
}

TEST_F(AppE2E, OpensMinimisedWithTheStateAlreadyReadWhenStartedSo) {
    ASSERT_NO_FATAL_FAILURE(start({.show = SW_SHOWMINNOACTIVE, .position = {}, .folder = {}}));
    EXPECT_TRUE(wait_until([&] { return ::IsIconic(main_) != FALSE; }));
    EXPECT_NE(::GetForegroundWindow(), main_) << "shown without activation";
    ::ShowWindow(main_, SW_RESTORE);
    EXPECT_TRUE(wait_until([&] { return ::IsIconic(main_) == FALSE; }));
    EXPECT_TRUE(button_reads(offer_disable));
}

TEST_F(AppE2E, FirstClickWritesTheMapAndTheSecondRemovesIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(button_reads(offer_disable));

    click_button();
    ASSERT_TRUE(button_reads(offer_enable));
    const auto written = read_scancode_map();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(written->data, kCapsLockOffMap);
    ASSERT_NO_FATAL_FAILURE(save_screenshot(main_, L"main-window-after-click.png"));

    click_button();
    ASSERT_TRUE(button_reads(offer_disable));
    EXPECT_FALSE(read_scancode_map().has_value());
}

TEST_F(AppE2E, AnyValueOfThatNameCountsAsPresentAndOneClickRemovesItWhole) {
    const std::wstring text = L"left by another tool";
    write_scancode_map({REG_SZ, std::vector<BYTE>(reinterpret_cast<const BYTE*>(text.c_str()),
                                                  reinterpret_cast<const BYTE*>(text.c_str() + text.size() + 1))});
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(button_reads(offer_enable));

    click_button();
    ASSERT_TRUE(button_reads(offer_disable));
    EXPECT_FALSE(read_scancode_map().has_value());
}

TEST_F(AppE2E, DoubleClickOnTheButtonSwitchesTwice) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(button_reads(offer_disable));
    left_double_click(client_centre(button_));
    // The end state equals the start state, so wait for proof that the clicks were handled:
    // input is handled in order, and the File menu opens only after both.
    ASSERT_TRUE(bring_to_front(main_));
    press_keys({VK_MENU, 'F'});
    ASSERT_TRUE(wait_until([&] {
        const HWND menu = app_->find_window(L"#32768");
        return menu && ::IsWindowVisible(menu);
    })) << "the File menu did not open";
    EXPECT_EQ(window_text(button_), offer_disable);
    EXPECT_FALSE(read_scancode_map().has_value());
}

struct link_case {
    const char* name;
    std::function<void(POINT)> click;
    friend void PrintTo(const link_case& c, std::ostream* os) { *os << c.name; }
};

class LinkLine : public AppE2E, public ::testing::WithParamInterface<link_case> {};

TEST_P(LinkLine, OpensTheAddressOnce) {
    ASSERT_NO_FATAL_FAILURE(start());
    GetParam().click(client_to_screen(main_, link_point()));

    ASSERT_TRUE(wait_until([] { return !log_lines().empty(); })) << "the shell started no web-address handler";
    // A second opening would come from a second, separately started handler: give it time.
    EXPECT_FALSE(wait_until([] { return log_lines().size() > 1; }, 1500ms));
    EXPECT_EQ(log_lines(), std::vector<std::string>{address});
}

INSTANTIATE_TEST_SUITE_P(Clicks, LinkLine,
                         ::testing::Values(link_case{"SingleClick", left_click},
                                           link_case{"DoubleClick", left_double_click}),
                         [](const auto& info) { return std::string(info.param.name); });

// Log-off as Windows does it: first ask every top-level window, then tell them all.
bool log_off(const app_process& app, WPARAM goes_ahead) {
    bool all_agree = true;
    const auto windows = app.top_level_windows();
    for (HWND w : windows) {
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 2000, &answer);
        const auto cls = window_class(w);
        if ((cls == main_class || cls == L"TApplication") && answer != TRUE) all_agree = false;
    }
    for (HWND w : windows) {
        // The send that ends the process gets no answer; Wine then waits out the time-out.
        if (!app.running()) break;
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(w, WM_ENDSESSION, goes_ahead, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 500, &ignored);
    }
    return all_agree;
}

struct exit_road {
    const char* name;
    std::function<void(HWND main, const app_process&)> take;
    friend void PrintTo(const exit_road& r, std::ostream* os) { *os << r.name; }
};

class ExitRoad : public AppE2E, public ::testing::WithParamInterface<exit_road> {};

TEST_P(ExitRoad, EndsWithExitCodeZero) {
    ASSERT_NO_FATAL_FAILURE(start());
    GetParam().take(main_, *app_);
    const auto code = app_->wait_exit(10s);  // Wine alone takes about 2 s to end a process with windows
    ASSERT_TRUE(code.has_value()) << "still running";
    EXPECT_EQ(*code, 0u);
}

void menu_file_exit(HWND main, const app_process&) {
    ASSERT_TRUE(bring_to_front(main));
    press_keys({VK_MENU, 'F'});
    press_keys({'X'});
}

// F10 selects the menu bar; Down opens File with Exit chosen; Enter takes it.
void f10_menu_bar(HWND main, const app_process&) {
    ASSERT_TRUE(bring_to_front(main));
    press_keys({VK_F10});
    press_keys({VK_DOWN});
    press_keys({VK_RETURN});
}

void system_menu_close(HWND main, const app_process&) {
    ASSERT_TRUE(bring_to_front(main));
    press_keys({VK_MENU, VK_SPACE});
    press_keys({'C'});
}

void alt_f4(HWND main, const app_process&) {
    ASSERT_TRUE(bring_to_front(main));
    press_keys({VK_MENU, VK_F4});
}

// Without a window manager no frame is drawn to click; the close box's own road is this system command.
void close_box(HWND main, const app_process&) { ::PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0); }

void windows_log_off(HWND, const app_process& app) { EXPECT_TRUE(log_off(app, TRUE)) << "a window refused the log-off"; }

INSTANTIATE_TEST_SUITE_P(Roads, ExitRoad,
                         ::testing::Values(exit_road{"FileMenuExit", menu_file_exit}, exit_road{"F10MenuBar", f10_menu_bar},
                                           exit_road{"SystemMenuClose", system_menu_close}, exit_road{"CloseBox", close_box},
                                           exit_road{"AltF4", alt_f4}, exit_road{"LogOff", windows_log_off}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppE2E, NoKeyChoosesExitWhileTheMenuIsClosed) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(bring_to_front(main_));
    press_keys({'X'});
    press_keys({VK_CONTROL, 'X'});
    press_keys({VK_RETURN});
    EXPECT_FALSE(app_->wait_exit(1500ms).has_value()) << "Exit has no short-cut key";
}

TEST_F(AppE2E, CancelledLogOffKeepsItRunning) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(log_off(*app_, FALSE));
    // The messages were sent, so they have been handled when log_off returns.
    EXPECT_TRUE(app_->running());
    EXPECT_TRUE(::IsWindowVisible(main_));
}

}  // namespace
}  // namespace e2e
