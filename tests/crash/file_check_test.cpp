// The program's file check at start-up: a copy with one byte of its code
// changed still starts and reports itself damaged in a message box of the
// crash reporter; an intact copy shows none.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "crash_fixture.h"
#include "e2e/paths.h"

namespace crash_e2e {
namespace {

std::vector<char> read_bytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using FileCheck = CrashProgramTest;

TEST_F(FileCheck, AFileWithOneByteOfItsCodeChangedIsReportedAsCorrupt) {
    // The crash program's NeverRuns stores this constant; its code never runs.
    std::vector<char> file = read_bytes(crash_program_exe());
    // Once in the whole file, so it is NeverRuns' instruction and nothing else.
    const char seed[] = {'\xDE', '\xC0', '\xED', '\x5E'};  // 0x5EEDC0DE
    const auto found = std::search(file.begin(), file.end(), seed, seed + 4);
    ASSERT_NE(found, file.end()) << "NeverRuns' constant is not in the file";
    ASSERT_EQ(std::search(found + 1, file.end(), seed, seed + 4), file.end()) << "the constant must be there once";
    *found ^= 0x01;
    std::ofstream(std::filesystem::path(exe_), std::ios::binary | std::ios::trunc).write(file.data(), file.size());

    ASSERT_NO_FATAL_FAILURE(start(L"none"));
    HWND message = nullptr;
    ASSERT_TRUE(e2e::wait_until([&] { return (message = message_box_of(*app_)) != nullptr; }, 10s))
        << "no message about the damaged file";
    EXPECT_EQ(e2e::window_text(message), L"crash_program.exe");
    EXPECT_EQ(message_box_text(message), L"The file \"crash_program.exe\" seems to be corrupt!");
    const HWND ok = box_button(message, L"OK");
    ASSERT_NE(ok, nullptr);
    click(ok);
    EXPECT_TRUE(e2e::wait_until([&] { return message_box_of(*app_) == nullptr; })) << "dismissed";
    EXPECT_TRUE(app_->running()) << "the program goes on";
    ASSERT_NO_FATAL_FAILURE(close_program_window(0));
}

// The check and the exceptions take turns on the crash reporter's thread, so
// when an exception's box shows, the check of an intact file has passed.
TEST_F(FileCheck, AnIntactFileShowsNoMessage) {
    ASSERT_NO_FATAL_FAILURE(start(L"cpp"));
    const HWND box = wait_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(message_box_of(*app_), nullptr) << e2e::utf8(message_box_text(message_box_of(*app_)));
    click(box_button(box, L"continue application"));
    ASSERT_TRUE(e2e::wait_until([&] { return report_file_written(); }));
    EXPECT_EQ(message_box_of(*app_), nullptr);
    ASSERT_NO_FATAL_FAILURE(close_program_window(0));
}

}  // namespace
}  // namespace crash_e2e
