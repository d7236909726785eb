/*
 * Runs a private copy of a program for each test and observes it from outside. SetUp creates the
 * folder and puts the log's path into the environment, which the process inherits when start
 * launches it; the log and the report are then read back from that folder. TearDown goes the other
 * way and ends the processes before it removes the folder. The free functions find windows, send
 * real input and fetch text from controls that belong to the other process.
 */
#include "crash_fixture.h"

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/capture.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "win32/handles.h"

namespace crash_e2e {
namespace {

}  // namespace

// The process number keeps test programs that run side by side apart, and the counter separates
// the folders within one, as in crash_e2e_1234_1 and crash_e2e_1234_2. Windows reuses process
// numbers, so a leftover folder of the same name is removed first. GetTempPathW ends its path with
// a backslash, so none is added.
temp_folder::temp_folder() {
    static int made = 0;
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    path_ = std::wstring(temp) + L"crash_e2e_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
            std::to_wstring(++made);
    std::filesystem::remove_all(std::filesystem::path(path_));
    std::filesystem::create_directories(std::filesystem::path(path_));
}

// The overload with an error code does not throw when a file is still in use, which a destructor
// must not do.
temp_folder::~temp_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_), ignored);
}

// "#32770" is the system's window class for dialogs, message boxes among them.
HWND message_box_of(const e2e::app_process& app) {
    for (HWND w : app.top_level_windows())
        if (e2e::window_class(w) == L"#32770" && ::IsWindowVisible(w)) return w;
    return nullptr;
}

std::wstring message_box_text(HWND box) {
    // A Static without text, such as the one that holds the icon, is passed over.
    for (HWND c : e2e::child_windows(box))
        if (e2e::has_class(c, L"Static") && !e2e::window_text(c).empty()) return e2e::window_text(c);
    return {};
}

void click_close_box(HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    const int frame = ::GetSystemMetrics(SM_CYFRAME), caption = ::GetSystemMetrics(SM_CYCAPTION);
    // The middle of the caption's height: with top 100, frame 4 and caption 23, y is 100 + 4 + 11
    // = 115.
    const int y = r.top + frame + caption / 2;
    int first = 0, last = 0;
    // The scan goes leftwards from the right edge, at most 80 pixels, and stops once it has left
    // the close box. The first hit is thus the button's right end and the latest its left end;
    // hits from 395 down to 379 give a click at 387.
    for (int x = r.right - 1; x > r.right - 80 && x > r.left; --x) {
        const LRESULT hit = ::SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(x, y));
        if (hit == HTCLOSE) {
            if (!last) last = x;
            first = x;
        } else if (last) {
            break;
        }
    }
    ASSERT_NE(last, 0) << "no close box in the caption";
    e2e::left_click({(first + last) / 2, y});
}

void press_keys_on(HWND w, std::initializer_list<WORD> keys) {
    ASSERT_TRUE(e2e::bring_to_front(w)) << "the window must have the keyboard";
    e2e::press_keys(keys);
}

// Windows does not carry the structure of TCM_GETITEMW across processes, so both it and the text
// buffer must lie in the memory of the control's process. The result is empty if that process
// cannot be opened or the memory cannot be allocated.
std::vector<std::wstring> tab_titles(HWND tabs) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(tabs, &pid);
    win32::unique_handle_t process(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
    if (!process) return {};
    constexpr std::size_t kChars = 128;
    constexpr std::size_t kSize = sizeof(TCITEMW) + kChars * sizeof(wchar_t);
    void* remote = ::VirtualAllocEx(process.get(), nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return {};
    std::vector<std::wstring> titles;
    const auto count = static_cast<int>(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // An address in the other process, right behind the structure; it must not be dereferenced
        // here.
        item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(TCITEMW));
        item.cchTextMax = kChars;
        ::WriteProcessMemory(process.get(), remote, &item, sizeof item, nullptr);
        ::SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(remote));
        ::ReadProcessMemory(process.get(), remote, &item, sizeof item, nullptr);
        // One character less than the buffer is read, so the last one stays zero and ends the
        // text. The structure is read back first because the control may point pszText at a text
        // of its own instead of filling the buffer.
        wchar_t text[kChars] = {};
        ::ReadProcessMemory(process.get(), item.pszText, text, sizeof text - sizeof *text, nullptr);
        titles.emplace_back(text);
    }
    ::VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    return titles;
}

std::wstring crash_program_exe() { return e2e::windows_path(CRASH_PROGRAM_EXE); }
std::filesystem::path crash_program_source() { return e2e::windows_path(CRASH_PROGRAM_SOURCE); }

// The variable must be set before start, since a process receives its environment when it is
// created.
void CrashProgramTest::SetUp() {
    folder_ = std::make_unique<temp_folder>();
    log_path_ = *folder_ / L"log.txt";
    report_path_ = *folder_ / L"bugreport.txt";
    ::SetEnvironmentVariableW(L"CRASH_PROGRAM_LOG", log_path_.c_str());
    use_program(crash_program_exe(), L"crash_program.exe");
    // Away from where the windows open, so that no button is caught hot.
    e2e::move_pointer({::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1});
}

void CrashProgramTest::TearDown() {
    // A new instance that a restart left running ends with the test; it may still be on its way.
    if (app_ && app_->wait_exit(0ms) == 2u) e2e::wait_until([&] { return log().starts.size() > 1; }, 10s);
    // Every instance in the log other than the one that app_ holds is killed here; the log is the
    // only place where its process number is known.
    for (const auto& s : log().starts)
        if (!app_ || s.pid != app_->pid())
            if (auto other = e2e::app_process::attach(s.pid)) other->kill();
    app_.reset();
    ::SetEnvironmentVariableW(L"CRASH_PROGRAM_LOG", nullptr);
    // Comes last, since Windows does not delete the file of a program that is still running.
    folder_.reset();
}

// An existing copy of the same name is overwritten.
void CrashProgramTest::use_program(const std::wstring& program, const std::wstring& name) {
    exe_ = *folder_ / name;
    ASSERT_TRUE(::CopyFileW(program.c_str(), exe_.c_str(), FALSE)) << "cannot copy " << e2e::utf8(program);
}

void CrashProgramTest::start(const std::wstring& arguments) {
    app_.emplace(exe_, e2e::launch_options{}, arguments);
}

HWND CrashProgramTest::wait_box(const e2e::app_process& app, std::chrono::milliseconds timeout) const {
    return app.wait_for_window(box_class, timeout);
}

HWND CrashProgramTest::wait_other_window(const e2e::app_process& app, const wchar_t* window_class, HWND not_this,
                                         std::chrono::milliseconds timeout) const {
    HWND found = nullptr;
    e2e::wait_until(
        [&] {
            // The loop does not stop at a match, so with several matching windows the last one
            // listed is returned.
            for (HWND w : app.top_level_windows())
                if (w != not_this && e2e::window_class(w) == window_class && ::IsWindowVisible(w)) found = w;
            return found != nullptr;
        },
        timeout);
    return found;
}

// Reads the file afresh at each call, so that polling sees new lines; a missing file gives an
// empty log.
program_log CrashProgramTest::log() const {
    program_log out;
    std::ifstream in{std::filesystem::path(log_path_)};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "start") {
            program_log::start s;
            words >> s.pid >> s.thread;
            std::string rest;
            std::getline(words, rest);
            // The rest of the line still begins with the separating space. "start 120 124
            // crash_program.exe cpp" gives process 120, thread 124 and, without that space,
            // "crash_program.exe cpp".
            s.command_line = e2e::from_utf8(rest.empty() ? rest : rest.substr(1));
            out.starts.push_back(s);
        } else if (what == "raise") {
            program_log::raise r;
            // The time at the end of the line is left unread.
            words >> r.ordinal >> r.kind >> r.thread;
            out.raises.push_back(r);
        }
    }
    return out;
}

bool CrashProgramTest::report_file_written() const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return ::GetFileAttributesExW(report_path_.c_str(), GetFileExInfoStandard, &data) &&
           (data.nFileSizeLow || data.nFileSizeHigh);
}

bug_report CrashProgramTest::read_report() const {
    // Binary mode keeps each "\r\n", which the comparison with the copied report relies on.
    std::ifstream in(std::filesystem::path(report_path_), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse_bug_report(std::move(text));
}

void CrashProgramTest::close_program_window(DWORD expected_exit_code) {
    const HWND window = app_->find_window(program_window_class);
    ASSERT_NE(window, nullptr) << "the program's window is gone";
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    expect_exit(expected_exit_code);
}

void CrashProgramTest::expect_exit(DWORD expected_exit_code) {
    const auto code = app_->wait_exit(10s);
    // An empty result means that the ten seconds ran out, and there is no code to compare.
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, expected_exit_code);
}

void save_screenshot(HWND w, const wchar_t* name) {
    ASSERT_TRUE(e2e::save_screenshot(w, e2e::windows_path(SCREENSHOT_DIR), name)) << "the window never settled";
}

}  // namespace crash_e2e
