// The program's own way to raise, in the real program: a build of tarnwick.exe
// from its own objects whose registry refuses the write. The glow button's
// click shows the crash reporter's box; after "continue application" the
// report names the program's functions with their source lines, the window
// shows what it showed before, and the program ends as it always does.
#include <windows.h>

#include <gtest/gtest.h>

#include "crash_fixture.h"
#include "e2e/capture.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/scancode_value.h"
#include "report_expectations.h"
#include "unmanaged_program.h"

namespace crash_e2e {
namespace {

// The line number is looked up by the code's own text, so edits elsewhere in the source do not
// break the test. A change to the quoted statement does, and the string here must follow it.
expected_frame in_main_window(const char* function, const std::string& code) {
    return {function, "tarnwick_u.cpp", line_ending_with(e2e::windows_path(TARNWICK_U_SOURCE), code)};
}

// Compared before the click and again after it: a refused write must leave the offer as it was.
constexpr wchar_t kOfferDisable[] = L"Click Here To DISABLE Caps Lock";

using RefusedWrite = CrashProgramTest;

TEST_F(RefusedWrite, TheGlowButtonsClickShowsTheBoxAndTheReportNamesTheProgramsFunctions) {
    const unmanaged_while_alive unmanaged(L"tarnwick.exe");
    ASSERT_NO_FATAL_FAILURE(use_program(e2e::windows_path(REFUSED_WRITE_EXE), L"tarnwick.exe"));
    // The later check that no map exists tells something about the refusal only if none was there
    // before the start.
    e2e::remove_scancode_map();
    ASSERT_NO_FATAL_FAILURE(start(L""));
    const HWND main = app_->wait_for_window(L"Tftarnwick", 10s);
    ASSERT_NE(main, nullptr);
    // The click is handled on the thread that owns the window, so the report must name this one id
    // both as the raising and as the main thread.
    const DWORD main_thread = ::GetWindowThreadProcessId(main, nullptr);
    const HWND button = ::FindWindowExW(main, nullptr, L"TGlowButton", nullptr);
    ASSERT_NE(button, nullptr);
    // The button can exist before it has its caption, so the caption is polled and not read once.
    ASSERT_TRUE(e2e::wait_until([&] { return e2e::window_text(button) == kOfferDisable; }));
    // Taken before the click as the picture to return to. An empty capture must fail here, since
    // two empty ones could compare equal at the end.
    const e2e::image before = e2e::capture_client_settled(main);
    ASSERT_FALSE(before.pixels.empty());

    click(button);
    const HWND box = wait_box();
    ASSERT_NE(box, nullptr) << "the crash reporter's box";
    EXPECT_EQ(e2e::window_text(box), L"tarnwick.exe");
    EXPECT_EQ(button_captions(box), (std::vector<std::wstring>{L"send bug report", L"show bug report",
                                                               L"continue application", L"restart application",
                                                               L"close application"}));
    // WM_NULL asks for nothing, but the window's thread has to answer it. If the box blocked that
    // thread, the call would return 0 after two seconds at the latest.
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored))
        << "the main window keeps working while the box shows";
    ASSERT_NO_FATAL_FAILURE(save_screenshot(box, L"crashrep-e2e-refused-write.png"));

    click(box_button(box, L"continue application"));
    ASSERT_TRUE(e2e::wait_until([&] { return report_file_written(); })) << "no bugreport.txt beside the exe";
    EXPECT_TRUE(app_->running());
    EXPECT_FALSE(e2e::read_scancode_map().has_value()) << "the write was refused";
    EXPECT_EQ(e2e::window_text(button), kOfferDisable);
    // The click left the pointer on the button, where drawing for a hovering mouse could differ
    // from the first picture. The bottom right pixel, (1919, 1079) on a 1920 by 1080 screen, takes
    // it away.
    e2e::move_pointer({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});
    EXPECT_TRUE(e2e::wait_until([&] { return e2e::capture_client_settled(main) == before; }))
        << "the window shows what it showed before the click";

    // File > Exit, as the program always ends.
    ASSERT_NO_FATAL_FAILURE(press_keys_on(main, {VK_MENU, 'F'}));
    // With the File menu open, X alone picks the entry, without Alt.
    e2e::press_keys({'X'});
    EXPECT_EQ(app_->wait_exit(10s), 0u);

    // The message is a regular expression, but this one holds no special characters and so matches
    // literally. With no exception number given, that field is not checked. The frames run from
    // the inside out: the registry class by name only, then the function that writes the map, then
    // the click handler that called it.
    expect_report(read_report(),
                  {.exception_class = "ERegistryException",
                   .message = "Failed to set data for 'Scancode Map'",
                   .exception_number = std::nullopt,
                   .language_exception = true,
                   .process_id = app_->pid(),
                   .thread_id = main_thread,
                   .main_thread_id = main_thread,
                   .executable = exe_,
                   .above = {"win32::TRegistry::WriteBinaryData"},
                   .frames = {in_main_window("Tftarnwick::WriteScancodeMap",
                                             "reg->WriteBinaryData(ScancodeMapValue, ScancodeMap.data(), "
                                             "ScancodeMap.size());"),
                              in_main_window("Tftarnwick::tarnwick_toggle_btnClick",
                                             "if (RemapActive == 0) WriteScancodeMap();")}});
}

}  // namespace
}  // namespace crash_e2e
