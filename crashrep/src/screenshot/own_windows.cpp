#include "own_windows.h"

#include <dwmapi.h>

#include <vector>

namespace crashrep {
namespace {

unique_hrgn EmptyRegion() { return unique_hrgn(::CreateRectRgn(0, 0, 0, 0)); }

BOOL CALLBACK AddWindow(HWND w, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
    return TRUE;
}

// Top first: EnumWindows walks the top-level windows in z-order.
std::vector<HWND> TopLevelWindowsTopFirst() {
    std::vector<HWND> windows;
    ::EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT area, LPARAM all) {
    const unique_hrgn one(::CreateRectRgnIndirect(area));
    const HRGN into = reinterpret_cast<HRGN>(all);
    ::CombineRgn(into, into, one.get(), RGN_OR);
    return TRUE;
}

unique_hrgn MonitorsRegion() {
    unique_hrgn monitors = EmptyRegion();
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(monitors.get()));
    return monitors;
}

// Windows 8 and later keep suspended apps' windows "visible" but undrawn.
bool Cloaked(HWND w) {
    DWORD cloaked = 0;
    return SUCCEEDED(::DwmGetWindowAttribute(w, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// A layered window at alpha 0 is a helper that draws nothing.
bool FullyTransparent(HWND w) {
    if (!(::GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED)) return false;
    BYTE alpha = 255;
    DWORD flags = 0;
    return ::GetLayeredWindowAttributes(w, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) && alpha == 0;
}

bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// What the window covers on the screen, in screen coordinates; null when nothing.
unique_hrgn ShownShape(HWND w) {
    if (!::IsWindowVisible(w) || ::IsIconic(w) || Cloaked(w) || FullyTransparent(w)) return {};
    RECT window{};
    if (!::GetWindowRect(w, &window)) return {};
    // The compositor's frame leaves out the invisible resize borders of Windows 10.
    // It is in physical pixels: one that does not lie inside the window's rectangle
    // is scaled for a process unaware of the screen's DPI, and is not used.
    RECT shown = window, frame{};
    if (SUCCEEDED(::DwmGetWindowAttribute(w, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) &&
        Within(frame, window))
        shown = frame;
    if (::IsRectEmpty(&shown)) return {};
    unique_hrgn shape(::CreateRectRgnIndirect(&shown));
    // A window region (SetWindowRgn) is relative to the window's rectangle.
    const unique_hrgn custom = EmptyRegion();
    if (::GetWindowRgn(w, custom.get()) != ERROR) {
        ::OffsetRgn(custom.get(), window.left, window.top);
        if (::CombineRgn(shape.get(), shape.get(), custom.get(), RGN_AND) == NULLREGION) return {};
    }
    return shape;
}

}  // namespace

std::optional<OwnWindowsView> FindOwnWindows(DWORD excludedThreadId) {
    const DWORD self = ::GetCurrentProcessId();
    const unique_hrgn covered = EmptyRegion();
    OwnWindowsView view{{}, EmptyRegion()};
    // From the top down: each window shows what no window above it covers.
    for (HWND w : TopLevelWindowsTopFirst()) {
        const unique_hrgn shape = ShownShape(w);
        if (!shape) continue;
        DWORD process = 0;
        const DWORD thread = ::GetWindowThreadProcessId(w, &process);
        if (process == self && thread != excludedThreadId) {
            RECT box{};
            ::GetRgnBox(shape.get(), &box);
            ::UnionRect(&view.bounds, &view.bounds, &box);
            const unique_hrgn uncovered = EmptyRegion();
            ::CombineRgn(uncovered.get(), shape.get(), covered.get(), RGN_DIFF);
            ::CombineRgn(view.shown.get(), view.shown.get(), uncovered.get(), RGN_OR);
        }
        ::CombineRgn(covered.get(), covered.get(), shape.get(), RGN_OR);
    }

    const unique_hrgn monitors = MonitorsRegion();
    RECT screen{};
    ::GetRgnBox(monitors.get(), &screen);
    if (!::IntersectRect(&view.bounds, &view.bounds, &screen)) return std::nullopt;
    ::CombineRgn(view.shown.get(), view.shown.get(), monitors.get(), RGN_AND);
    return view;
}

}  // namespace crashrep
