// The one window procedure of every window class we register: it binds the
// window to the object that created it and forwards each message to it.
#pragma once
#include <windows.h>

#include <exception>

namespace win32 {

class WindowTarget {
public:
    virtual ~WindowTarget() = default;

protected:
    WindowTarget() = default;
    // At WM_NCCREATE, before that message is handled.
    virtual void Attached(HWND) {}
    // Every message from WM_NCCREATE up to, not including, WM_NCDESTROY.
    virtual LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // At WM_NCDESTROY: Windows has destroyed the window and frees the handle itself.
    virtual void Detached(HWND) {}
    // An exception out of HandleMessage ends here, a system exception too (it
    // runs under a fault guard): none may cross the system's frames, which may
    // swallow it or cannot be unwound. The message answers 0.
    virtual void MessageFailed(std::exception_ptr e) noexcept = 0;

    friend LRESULT CALLBACK TargetWindowProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT CALLBACK TargetWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct WindowClass {
    const wchar_t* name;
    UINT style = 0;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
};

// Registers the class with TargetWindowProc, once per process; raises
// EOutOfResources when the system refuses it.
void EnsureWindowClass(const WindowClass& cls);

struct WindowParams {
    const wchar_t* windowClass;
    const wchar_t* caption = L"";
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = nullptr;
    HMENU menu = nullptr;
};

// Creates a window of a class registered by EnsureWindowClass, bound to `target`;
// raises EOutOfResources when no window comes into being.
HWND CreateTargetWindow(WindowTarget& target, const WindowParams& params);

}  // namespace win32
