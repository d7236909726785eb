/*
 * Pumps messages for a thread that waits, and keeps that thread's other windows disabled for a
 * scope. The loop empties the queue, asks finished, then sleeps until input comes or the poll time
 * is up. The guard records just the windows it disabled, so its destructor leaves windows that
 * were disabled before as they were.
 */
#include "modal_loop.h"

namespace crashrep::box {

std::optional<int> RunMessageLoop(const LoopOptions& options) {
    MSG msg{};
    for (;;) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            if (options.preview && options.preview(msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            // Asked after each dispatch, so a handler that finishes the wait stops the loop before
            // another message is taken.
            if (options.finished && options.finished()) return std::nullopt;
        }
        if (options.finished && options.finished()) return std::nullopt;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, options.pollMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

namespace {

struct EnabledWindows {
    HWND except;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectEnabled(HWND w, LPARAM p) {
    auto* walk = reinterpret_cast<EnabledWindows*>(p);
    if (w != walk->except && ::IsWindowVisible(w) && ::IsWindowEnabled(w)) walk->found->push_back(w);
    return TRUE;
}

}  // namespace

ThreadWindowsDisabled::ThreadWindowsDisabled(HWND except) : focus_(::GetFocus()) {
    EnabledWindows walk{except, &disabled_};
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&walk));
    for (HWND w : disabled_) ::EnableWindow(w, FALSE);
}

ThreadWindowsDisabled::~ThreadWindowsDisabled() {
    for (HWND w : disabled_)
        if (::IsWindow(w)) ::EnableWindow(w, TRUE);
    // Comes after the enabling, since a disabled window is not given the focus back.
    if (focus_ && ::IsWindow(focus_) && ::IsWindowEnabled(focus_)) ::SetFocus(focus_);
}

}  // namespace crashrep::box
