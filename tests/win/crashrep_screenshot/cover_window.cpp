// Another program's window for the screenshot tests: a solid colour at a given
// place, above every other window or below them, until the test ends the process.
//   cover_window LEFT TOP WIDTH HEIGHT RRGGBB top|bottom
#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace {

LRESULT CALLBACK CoverProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_DESTROY) ::PostQuitMessage(0);
    return ::DefWindowProcW(w, message, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const int argc = __argc;
    wchar_t** argv = __wargv;
    if (!argv || argc != 7) return 2;
    const int left = _wtoi(argv[1]), top = _wtoi(argv[2]), width = _wtoi(argv[3]), height = _wtoi(argv[4]);
    const unsigned long rgb = std::wcstoul(argv[5], nullptr, 16);
    const bool above = std::wcscmp(argv[6], L"top") == 0;

    WNDCLASSW wc{};
    wc.lpfnWndProc = CoverProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = ::CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
    wc.lpszClassName = L"TarnwickCoverWindow";
    if (!::RegisterClassW(&wc)) return 3;
    HWND w = ::CreateWindowExW(above ? WS_EX_TOPMOST | WS_EX_NOACTIVATE : WS_EX_NOACTIVATE, wc.lpszClassName,
                               L"cover", WS_POPUP, left, top, width, height, nullptr, nullptr, instance, nullptr);
    if (!w) return 4;
    ::SetWindowPos(w, above ? HWND_TOPMOST : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::UpdateWindow(w);
    MSG m;
    while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    return 0;
}
