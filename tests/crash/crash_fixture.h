// What the crash reporter's end-to-end tests share: a copy of a crash-reported
// program in a temporary folder of the test's own (its bug report is written
// beside it), the program's log, its boxes seen from outside, real input on them.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bug_report_reader.h"
#include "e2e/process.h"
#include "e2e/wait.h"
#include "pages_from_outside.h"

namespace crash_e2e {

using namespace std::chrono_literals;

inline constexpr wchar_t box_class[] = L"TCrashRepBox";
inline constexpr wchar_t program_window_class[] = L"TCrashProgram";

// A folder of the test's own under the user's temporary folder, removed with
// everything in it.
class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    const std::wstring& path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// What the crash program wrote to its log.
struct program_log {
    struct start {
        DWORD pid = 0, thread = 0;
        std::wstring command_line;
    };
    struct raise {
        int ordinal = 0;
        std::string kind;
        DWORD thread = 0;
    };
    std::vector<start> starts;
    std::vector<raise> raises;
};

// The crash reporter's own message box (the damaged file's), or null.
HWND message_box_of(const e2e::app_process& app);
// The text of a message box.
std::wstring message_box_text(HWND box);

// A real click on the close box of a top-level window's caption, found by hit test.
void click_close_box(HWND w);
// Real keys after making `w` the foreground window.
void press_keys_on(HWND w, std::initializer_list<WORD> keys);
// The titles of a tab control's tabs, read in the process that owns it.
std::vector<std::wstring> tab_titles(HWND tabs);
// Waits for the window to settle and writes it under build/.../screenshots.
void save_screenshot(HWND w, const wchar_t* name);

// The crash program copied under its own name into a temporary folder; a test
// starts it with its arguments and reads its log and its bug report.
class CrashProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies `program` into the folder as `name` and runs that copy from now on.
    void use_program(const std::wstring& program, const std::wstring& name);
    void start(const std::wstring& arguments);
    // The program's visible box once it shows with its buttons, or null.
    HWND wait_box(const e2e::app_process& app, std::chrono::milliseconds timeout = 10s) const;
    HWND wait_box() const { return wait_box(*app_); }
    // A visible top-level window of the process other than `not_this` with this class, or null.
    HWND wait_other_window(const e2e::app_process& app, const wchar_t* window_class, HWND not_this,
                           std::chrono::milliseconds timeout = 10s) const;
    program_log log() const;
    // Whether "bugreport.txt" exists with something in it, seen without opening it.
    bool report_file_written() const;
    // "bugreport.txt" as it is; call it only while the crash reporter cannot be
    // saving (the process has ended, or a box is open).
    bug_report read_report() const;
    // Closes the crash program's window and expects its exit code.
    void close_program_window(DWORD expected_exit_code = 0);
    // Expects the program to end by itself with this exit code.
    void expect_exit(DWORD expected_exit_code);

    std::unique_ptr<temp_folder> folder_;
    std::wstring exe_;
    std::wstring report_path_;
    std::wstring log_path_;
    std::optional<e2e::app_process> app_;
};

// The crash program's build and source, as the build hands them over.
std::wstring crash_program_exe();
std::filesystem::path crash_program_source();

}  // namespace crash_e2e
