// A second exception raised while the first one's box is open waits its turn:
// its box follows once the first is dealt with, and its report replaces the
// first, as the first replaced what the file held before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "crash_fixture.h"
#include "e2e/paths.h"
#include "report_expectations.h"

namespace crash_e2e {
namespace {

using SecondException = CrashProgramTest;

expected_frame marked(const char* function, const std::string& mark) {
    return {function, "crash_program.cpp", line_ending_with(crash_program_source(), "// line: " + mark)};
}

int visible_boxes(const e2e::app_process& app) {
    int n = 0;
    for (HWND w : app.top_level_windows())
        if (e2e::window_class(w) == box_class && ::IsWindowVisible(w)) ++n;
    return n;
}

TEST_F(SecondException, WaitsForTheFirstBoxAndItsReportReplacesTheFirst) {
    // A longer file from before: the first report is written over it and the file cut after it.
    std::ofstream(std::filesystem::path(report_path_), std::ios::binary) << std::string(100000, 'x');
    ASSERT_NO_FATAL_FAILURE(start(L"cpp twice"));
    const HWND first = wait_box();
    ASSERT_NE(first, nullptr);
    // The main thread dispatches its messages while the box shows: the second raise comes meanwhile.
    ASSERT_TRUE(e2e::wait_until([&] { return log().raises.size() == 2; })) << "no second exception";
    EXPECT_FALSE(e2e::wait_until([&] { return visible_boxes(*app_) > 1; }, 300ms)) << "one box at a time";

    click(box_button(first, L"continue application"));
    const HWND second = wait_other_window(*app_, box_class, first);
    ASSERT_NE(second, nullptr) << "the second exception's box";
    EXPECT_EQ(visible_boxes(*app_), 1);

    const program_log log = this->log();
    expected_report expected{.exception_class = "EReadError",
                             .message = "The crash program's own failure",
                             .exception_number = std::nullopt,
                             .language_exception = true,
                             .process_id = app_->pid(),
                             .thread_id = log.raises[0].thread,
                             .main_thread_id = log.starts[0].thread,
                             .executable = exe_,
                             .above = {},
                             .frames = {marked("RaiseLibraryException", "RaiseLibraryException"),
                                        marked("Raise", "Raise cpp")}};
    // The first report was saved before the second box opened, and nothing writes it while a box shows.
    {
        SCOPED_TRACE("the first report");
        expect_report(read_report(), expected);
    }

    click(box_button(second, L"continue application"));
    ASSERT_NO_FATAL_FAILURE(close_program_window(0));
    expected.message = "The crash program's second failure";
    expected.thread_id = log.raises[1].thread;
    expected.frames = {marked("RaiseSecondException", "RaiseSecondException"), marked("Raise", "Raise second")};
    SCOPED_TRACE("the second report");
    expect_report(read_report(), expected);
}

}  // namespace
}  // namespace crash_e2e
