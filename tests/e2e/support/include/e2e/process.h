// The program under test as a child process, and its windows seen from outside.
#pragma once
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "win32/handles.h"

namespace e2e {

struct launch_options {
    std::optional<WORD> show;      // STARTUPINFO wShowWindow, with STARTF_USESHOWWINDOW
    std::optional<POINT> position; // STARTUPINFO dwX/dwY, with STARTF_USEPOSITION
    std::optional<std::wstring> folder;  // the working folder; none: this process's
};

class app_process {
public:
    // Starts `exe`, with `arguments` after its quoted path on the command line;
    // throws std::runtime_error when CreateProcessW fails.
    explicit app_process(const std::wstring& exe, const launch_options& options = {},
                         const std::wstring& arguments = {});
    // A process that someone else started (a program's new instance), by its id;
    // nothing when it cannot be opened.
    static std::optional<app_process> attach(DWORD pid);
    app_process(app_process&&) = default;
    app_process& operator=(app_process&&) = delete;
    // A process left running (a failed test) is killed, so it cannot disturb the next test.
    ~app_process() { kill(); }

    DWORD pid() const noexcept { return pid_; }
    HANDLE handle() const noexcept { return process_.get(); }
    bool running() const noexcept;

    // Every top-level window of the process, hidden ones included.
    std::vector<HWND> top_level_windows() const;
    // The top-level window of the process with this class, or null.
    HWND find_window(const wchar_t* window_class) const;
    // Waits until the process has a visible top-level window of this class; null on time-out.
    HWND wait_for_window(const wchar_t* window_class, std::chrono::milliseconds timeout) const;

    // The exit code once the process has ended within `timeout`.
    std::optional<DWORD> wait_exit(std::chrono::milliseconds timeout) const;
    void kill() noexcept;

private:
    app_process(HANDLE process, DWORD pid) : process_(process), pid_(pid) {}
    win32::unique_handle_t process_;
    DWORD pid_ = 0;
};

std::wstring window_class(HWND w);
// Whether the window's class is `name`, in any case.
bool has_class(HWND w, const wchar_t* name);
// The window's direct children, in Z order.
std::vector<HWND> child_windows(HWND parent);
// The whole of the window's text, however long.
std::wstring window_text(HWND w);

}  // namespace e2e
