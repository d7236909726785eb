// The crash reporter's windows run on its exception thread, each in a message
// loop of its own.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

namespace crashrep::box {

struct LoopOptions {
    // Answers true to end the loop; asked before every wait.
    std::function<bool()> finished;
    // Sees each message before it is translated and dispatched; true when it handled it.
    std::function<bool(MSG&)> preview;
    // Asks `finished` at least this often, messages or not.
    DWORD pollMs = INFINITE;
};

// Dispatches the thread's messages until `finished` answers true. A WM_QUIT
// ends the loop too: its exit code is returned, and the caller posts it again
// for the loops further out.
std::optional<int> RunMessageLoop(const LoopOptions& options);

// The thread's enabled top-level windows other than `except`, disabled for the
// scope, as a modal window disables its owner; the focus goes back where it was.
class ThreadWindowsDisabled {
public:
    explicit ThreadWindowsDisabled(HWND except = nullptr);
    ~ThreadWindowsDisabled();
    ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
    ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;

private:
    std::vector<HWND> disabled_;
    HWND focus_;
};

}  // namespace crashrep::box
