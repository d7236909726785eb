/*
 * Connects windows to C++ objects. CreateTargetWindow passes the target as the creation parameter,
 * and the window procedure stores it in the window's user data at WM_NCCREATE. Later messages find
 * it there until WM_NCDESTROY clears it. The class must be registered before a window is created,
 * and the target must outlive its window.
 */
#include "win32/window.h"

#include "runtime/exceptions.h"
#include "runtime/fault_guard.h"

namespace win32 {

LRESULT CALLBACK TargetWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* target = reinterpret_cast<WindowTarget*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        target = static_cast<WindowTarget*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
        // The target learns its handle here, before CreateWindowExW returns. Attached and Detached
        // run outside the try block below, so they must not throw.
        if (target) target->Attached(hwnd);
    }
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO) have no target yet.
    if (!target) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        // The target is not touched after this call.
        target->Detached(hwnd);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    try {
        LRESULT result = 0;
        runtime::FaultGuarded([&] { result = target->HandleMessage(hwnd, msg, wParam, lParam); });
        return result;
    } catch (...) {
        target->MessageFailed(std::current_exception());
        return 0;
    }
}

void EnsureWindowClass(const WindowClass& cls) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (::GetClassInfoExW(instance, cls.name, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = cls.style;
    wc.lpfnWndProc = TargetWindowProc;
    wc.hInstance = instance;
    wc.hIcon = cls.icon;
    wc.hCursor = cls.cursor;
    wc.lpszClassName = cls.name;
    // Another thread may register the class after the check above; that counts as success.
    if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw runtime::EOutOfResources(L"Cannot register window class");
}

HWND CreateTargetWindow(WindowTarget& target, const WindowParams& p) {
    HWND hwnd = ::CreateWindowExW(p.exStyle, p.windowClass, p.caption, p.style, p.x, p.y, p.width, p.height,
                                  p.parent, p.menu, ::GetModuleHandleW(nullptr), &target);
    if (!hwnd) throw runtime::EOutOfResources(L"Error creating window");
    return hwnd;
}

}  // namespace win32
