// The baseline for the start-up benchmark: the least a Win32 program of the same
// size and toolchain does. A 291x192 client area under a File > Exit menu, a line of
// text, and a status line that a click anywhere in the client area switches.
#include <windows.h>

#include "win32/handles.h"

namespace {

constexpr int exit_command = 1;
constexpr RECT status_line{10, 127, 282, 140};

// The switch lives in the window's user data.
bool switched(HWND w) { return ::GetWindowLongPtrW(w, GWLP_USERDATA) != 0; }

LRESULT CALLBACK window_proc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wp) == exit_command) ::PostMessageW(w, WM_CLOSE, 0, 0);
        return 0;
    case WM_LBUTTONUP:
        ::SetWindowLongPtrW(w, GWLP_USERDATA, !switched(w));
        ::InvalidateRect(w, &status_line, TRUE);
        return 0;
    case WM_PAINT: {
        win32::unique_hdc_paint paint(w);
        win32::unique_hfont font(::CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
        win32::select_object keep(paint.get(), font.get());
        ::SetBkMode(paint.get(), TRANSPARENT);
        RECT notice{24, 8, 267, 21};
        ::DrawTextW(paint.get(), L"You will need to reboot for changes to take effect.", -1, &notice, DT_SINGLELINE);
        RECT status = status_line;
        ::DrawTextW(paint.get(), switched(w) ? L"Switched" : L"Not switched", -1, &status, DT_CENTER | DT_SINGLELINE);
        return 0;
    }
    case WM_CLOSE:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(w, message, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"BareWindow";
    ::RegisterClassW(&wc);

    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, exit_command, L"E&xit");
    HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");

    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    RECT frame{0, 0, 291, 192};
    ::AdjustWindowRectEx(&frame, style, TRUE, 0);
    // The window owns the menu and destroys it with itself.
    win32::unique_hwnd window(::CreateWindowExW(0, wc.lpszClassName, L"Bare window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                              frame.right - frame.left, frame.bottom - frame.top, nullptr, bar,
                                              instance, nullptr));
    if (!window) return 1;
    ::ShowWindow(window.get(), SW_SHOWNORMAL);

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
