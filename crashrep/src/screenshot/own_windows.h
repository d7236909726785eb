// Where on the screen the process's own windows are, and which of their parts show.
#pragma once
#include <windows.h>

#include <optional>

#include "win32/handles.h"

namespace crashrep {

using unique_hrgn = win32::unique_handle<HRGN, win32::detail::delete_gdi>;

struct OwnWindowsView {
    RECT bounds{};       // the smallest rectangle holding them, clipped to the monitors; screen coordinates
    unique_hrgn shown;   // what of them is on a monitor and under no other program's window
};

// The visible, not minimised top-level windows of this process, except those of
// `excludedThreadId`, which cover ours like another program's would. Nothing
// when no such window shows on a monitor.
std::optional<OwnWindowsView> FindOwnWindows(DWORD excludedThreadId);

}  // namespace crashrep
