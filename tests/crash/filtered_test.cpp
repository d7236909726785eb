// An exception of a class that the settings' first filter takes (EDBEditError
// and its descendants): the short message box with "&OK" alone, no bug report,
// and OK goes on where the program can and closes it where it cannot.
#include <gtest/gtest.h>

#include "crash_fixture.h"
#include "e2e/paths.h"

namespace crash_e2e {
namespace {

inline constexpr wchar_t short_box_class[] = L"TCrashRepShortBox";

struct filtered_case {
    const char* name;
    const wchar_t* arguments;
    DWORD exit_code;  // after OK; 0: the program goes on until its window is closed
    friend void PrintTo(const filtered_case& c, std::ostream* os) { *os << c.name; }
};

class Filtered : public CrashProgramTest, public ::testing::WithParamInterface<filtered_case> {};

TEST_P(Filtered, ShowsTheShortBoxAndMakesNoReport) {
    const filtered_case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.arguments));
    const HWND box = wait_other_window(*app_, short_box_class, nullptr);
    ASSERT_NE(box, nullptr) << "no short box";
    EXPECT_EQ(e2e::window_text(box), L"crash_program") << "the executable's name without its extension";
    EXPECT_EQ(message_box_text(box), L"The crash program's own failure");
    EXPECT_EQ(button_captions(box), std::vector<std::wstring>{L"&OK"});
    EXPECT_EQ(app_->find_window(box_class), nullptr) << "no full box";
    if (c.exit_code == 0) {
        ASSERT_NO_FATAL_FAILURE(save_screenshot(box, L"crashrep-e2e-short-box.png"));
    }

    click(box_button(box, L"&OK"));
    if (c.exit_code == 0) {
        ASSERT_TRUE(e2e::wait_until([&] { return !::IsWindow(box); })) << "the box stays";
        EXPECT_TRUE(app_->running()) << "the program goes on";
        ASSERT_NO_FATAL_FAILURE(close_program_window(0));
    } else {
        ASSERT_NO_FATAL_FAILURE(expect_exit(c.exit_code));
    }
    EXPECT_EQ(log().starts.size(), 1u) << "no restart";
    EXPECT_FALSE(report_file_written()) << "no bug report for the filter's classes";
}

INSTANTIATE_TEST_SUITE_P(Cases, Filtered,
                         ::testing::Values(filtered_case{"in_a_handler", L"cpp filtered", 0},
                                           filtered_case{"at_startup", L"startup filtered", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crash_e2e
