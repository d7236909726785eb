/*
 * Starts or attaches to a program under test, finds its windows and ends it, and reads class
 * names, texts and children of windows. An app_process pairs an open process handle with its
 * process id: the handle serves waiting, exit codes and termination, the id serves to pick the
 * process's windows out of all those on the desktop. Window searches build on one another, from
 * the full list to the first of a class to a timed wait for a visible one.
 */
#include "e2e/process.h"

#include <stdexcept>

#include "e2e/wait.h"

namespace e2e {

app_process::app_process(const std::wstring& exe, const launch_options& options, const std::wstring& arguments) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // Windows ignores the show and position fields unless their flag is set, so an option left out
    // keeps the system's default.
    if (options.show) {
        si.dwFlags |= STARTF_USESHOWWINDOW;
        si.wShowWindow = *options.show;
    }
    if (options.position) {
        si.dwFlags |= STARTF_USEPOSITION;
        si.dwX = static_cast<DWORD>(options.position->x);
        si.dwY = static_cast<DWORD>(options.position->y);
    }
    PROCESS_INFORMATION pi{};
    // The program's path is repeated in quotes as the first argument, so a path with blanks stays
    // one argument. CreateProcessW may write to the command line, so it gets a buffer that can be
    // changed.
    std::wstring command = L"\"" + exe + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    // A null folder lets the new process inherit this one's current directory.
    const wchar_t* folder = options.folder ? options.folder->c_str() : nullptr;
    if (!::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi))
        throw std::runtime_error("CreateProcessW failed, error " + std::to_string(::GetLastError()));
    ::CloseHandle(pi.hThread);
    // Holding the process handle also keeps Windows from giving the id to another process while
    // this object lives.
    process_.reset(pi.hProcess);
    pid_ = pi.dwProcessId;
}

std::optional<app_process> app_process::attach(DWORD pid) {
    // Each right serves a method: query for the exit code, terminate for kill, synchronize for the
    // waits.
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process) return std::nullopt;
    return app_process(process, pid);
}

bool app_process::running() const noexcept {
    // A wait of zero milliseconds only asks for the state: a timeout means the process has not
    // ended. Without a handle the answer is false.
    return process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::vector<HWND> app_process::top_level_windows() const {
    struct search {
        DWORD pid;
        std::vector<HWND> found;
    } s{pid_, {}};
    ::EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto& s = *reinterpret_cast<search*>(p);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(w, &owner);
            // EnumWindows visits the windows of all processes, so the owner's id decides; the
            // callback returns TRUE in either case to keep the enumeration going.
            if (owner == s.pid) s.found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Takes the first match in enumeration order, hidden windows included. The class name must match
// in case too, unlike in has_class.
HWND app_process::find_window(const wchar_t* cls) const {
    for (HWND w : top_level_windows())
        if (window_class(w) == cls) return w;
    return nullptr;
}

HWND app_process::wait_for_window(const wchar_t* cls, std::chrono::milliseconds timeout) const {
    // WaitForInputIdle only shortens the wait; the window itself is what counts.
    ::WaitForInputIdle(process_.get(), static_cast<DWORD>(timeout.count()));
    HWND found = nullptr;
    wait_until(
        [&] {
            found = find_window(cls);
            return found && ::IsWindowVisible(found);
        },
        timeout, 5ms);
    // After a timeout, found may still hold a window that exists but is hidden, so visibility is
    // asked again before it is returned.
    return found && ::IsWindowVisible(found) ? found : nullptr;
}

std::optional<DWORD> app_process::wait_exit(std::chrono::milliseconds timeout) const {
    if (::WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.get(), &code);
    return code;
}

void app_process::kill() noexcept {
    // A process that has already ended keeps its own exit code. Otherwise the wait after
    // TerminateProcess is needed because that call returns before the process is gone.
    if (!running()) return;
    ::TerminateProcess(process_.get(), 0xDEAD);
    ::WaitForSingleObject(process_.get(), 5000);
}

std::wstring window_class(HWND w) {
    wchar_t name[256] = {};
    const int n = ::GetClassNameW(w, name, 256);
    return {name, static_cast<size_t>(n > 0 ? n : 0)};
}

bool has_class(HWND w, const wchar_t* name) { return ::lstrcmpiW(window_class(w).c_str(), name) == 0; }

// Lists direct children only, from the top of the z-order down; grandchildren need a call of their
// own.
std::vector<HWND> child_windows(HWND parent) {
    std::vector<HWND> out;
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
}

std::wstring window_text(HWND w) {
    // GetWindowTextLengthW may overstate (or, across processes, disagree); a buffer
    // the text does not fill is the only sure sign that all of it was read.
    std::wstring text(256, L'\0');
    for (;;) {
        const int n = ::GetWindowTextW(w, text.data(), static_cast<int>(text.size()));
        const auto got = static_cast<size_t>(n > 0 ? n : 0);
        // The count leaves out the terminating zero. With 256 characters of room, 254 read proves
        // the text complete, while 255 may be a cut text and leads to another try with 512.
        if (got + 1 < text.size()) {
            text.resize(got);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

}  // namespace e2e
