/*
 * Puts plain coloured windows on the screen, reads the screen back and compares it with pictures
 * painted in memory. Windows of this process carry their colour in their user data, and the window
 * procedure fills them with it on each erase; the other program gets the same colour as hex text
 * on its command line. A window of this thread paints only while its messages are dispatched, so
 * the waiting helpers pump on every try. A test therefore shows its windows, waits for their
 * colour, and only then takes the screenshot that SamePicture checks against Painted.
 */
#include "test_windows.h"

#include <cstdio>
#include <future>
#include <stdexcept>

#include "e2e/capture.h"
#include "e2e/wait.h"

namespace crashrep::test {
namespace {

// A COLORREF has red in the low byte, the reverse of Rgb: 0xC03020 becomes 0x002030C0.
COLORREF Colorref(Rgb rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Erasing does all the painting. WM_PAINT goes to the default handler, which triggers the erase
// and marks the window as painted.
LRESULT CALLBACK ColourProc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_ERASEBKGND) {
        RECT client{};
        ::GetClientRect(w, &client);
        const win32::unique_hbrush brush(
            ::CreateSolidBrush(Colorref(static_cast<Rgb>(::GetWindowLongPtrW(w, GWLP_USERDATA)))));
        ::FillRect(reinterpret_cast<HDC>(wp), &client, brush.get());
        // Nonzero tells Windows that the background is done.
        return 1;
    }
    return ::DefWindowProcW(w, message, wp, lp);
}

// The class is registered once, by whichever thread comes first; initialising a local static is
// thread-safe, which matters as ThreadWindow also gets here from its own thread. After a failure
// the null name makes window creation fail too.
const wchar_t* ColourClass() {
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ColourProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"TarnwickScreenshotTestWindow";
        return ::RegisterClassW(&wc);
    }();
    return atom ? L"TarnwickScreenshotTestWindow" : nullptr;
}

// The window starts hidden, so its colour is stored before the first erase asks for it. As a tool
// window it gets no taskbar button.
HWND CreateColourWindow(const RECT& place, Rgb colour, DWORD exStyle) {
    HWND w = ::CreateWindowExW(exStyle | WS_EX_TOOLWINDOW, ColourClass(), L"", WS_POPUP, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    if (w) ::SetWindowLongPtrW(w, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    return w;
}

// Six digits with leading zeros, so blue 0x0000FF gives 0000FF; with the terminator that fits the
// 8 characters.
std::wstring Hex(Rgb colour) {
    wchar_t text[8];
    std::swprintf(text, 8, L"%06X", colour);
    return text;
}

}  // namespace

RECT Rect(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Handles what is queued for the calling thread and returns without waiting for more.
void Pump() {
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
}

Screenshot ScreenArea(const RECT& area) {
    e2e::image shot = e2e::capture_screen(area);
    return {shot.width, shot.height, std::move(shot.pixels)};
}

bool WaitUntilScreenShows(const RECT& area, Rgb colour) {
    return e2e::wait_until([&] {
        Pump();
        const Screenshot now = ScreenArea(area);
        // Without this an empty capture would count as a match, as the loop below would find no
        // wrong pixel.
        if (now.Empty()) return false;
        for (Rgb p : now.pixels)
            if (p != colour) return false;
        return true;
    });
}

// place_ keeps the rectangle that was asked for, even when the window is made with zero size.
ColourWindow::ColourWindow(const RECT& place, Rgb colour, Kind kind) : place_(place) {
    RECT made = place;
    if (kind == Kind::ZeroSize) made.right = made.left, made.bottom = made.top;
    window_.reset(CreateColourWindow(made, colour, kind == Kind::Transparent ? WS_EX_LAYERED : 0));
    // With an alpha of 0 the window counts as visible but leaves no mark on the screen.
    if (kind == Kind::Transparent) ::SetLayeredWindowAttributes(get(), 0, 0, LWA_ALPHA);
}

void ColourWindow::Show() {
    ::SetWindowPos(get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::UpdateWindow(get());
    Pump();
}

// Returns only after the window has been shown and painted by its thread. The place and colour are
// captured by value because the thread outlives this constructor.
ThreadWindow::ThreadWindow(const RECT& place, Rgb colour) {
    std::promise<DWORD> started;
    auto threadId = started.get_future();
    thread_ = std::thread([&started, place, colour] {
        // Owned inside the thread, since a window can be destroyed only by the thread that created
        // it.
        const win32::unique_hwnd w(CreateColourWindow(place, colour, 0));
        ::ShowWindow(w.get(), SW_SHOWNOACTIVATE);
        ::UpdateWindow(w.get());
        // By now the thread has a message queue, made along with its window, so the WM_QUIT posted
        // by the destructor cannot get lost.
        started.set_value(::GetCurrentThreadId());
        MSG m;
        while (::GetMessageW(&m, nullptr, 0, 0) > 0) ::DispatchMessageW(&m);
    });
    threadId_ = threadId.get();
}

// WM_QUIT ends the message loop and the join waits for the window to be destroyed. Destroying a
// thread that was not joined would end the whole process.
ThreadWindow::~ThreadWindow() {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
}

ForeignWindow::ForeignWindow(const RECT& place, Rgb colour, Layer layer) {
    // For example 200 150 150 120 10A010 top: sizes rather than right and bottom edges, in the
    // order the program reads them.
    const std::wstring arguments = std::to_wstring(place.left) + L" " + std::to_wstring(place.top) + L" " +
                                   std::to_wstring(place.right - place.left) + L" " +
                                   std::to_wstring(place.bottom - place.top) + L" " + Hex(colour) +
                                   (layer == Layer::Top ? L" top" : L" bottom");
    try {
        process_.emplace(COVER_WINDOW_EXE, e2e::launch_options{}, arguments);
    } catch (const std::runtime_error&) {
        return;  // not shown
    }
    // Its window exists for a moment before it is shown, so being listed is not enough. If the
    // wait runs out, window_ stays null and shown() is false.
    e2e::wait_until([&] {
        Pump();
        for (HWND w : process_->top_level_windows())
            if (::IsWindowVisible(w)) {
                window_ = w;
                return true;
            }
        return false;
    });
}

ForeignWindow::~ForeignWindow() {
    if (!process_) return;
    // The program runs until it is ended from outside. Pumping afterwards lets our windows repaint
    // what it had covered.
    process_->kill();
    Pump();
}

Screenshot Painted(int width, int height, const std::vector<Fill>& fills) {
    Screenshot out{width, height, std::vector<Rgb>(static_cast<size_t>(width) * height, kWhite)};
    // Later fills overwrite earlier ones. Each is cut to the picture, and its right and bottom
    // edges are exclusive, so {0, 0, 120, 80} fills exactly 120x80 pixels.
    for (const Fill& f : fills)
        for (int y = std::max<int>(f.part.top, 0); y < std::min<int>(f.part.bottom, height); ++y)
            for (int x = std::max<int>(f.part.left, 0); x < std::min<int>(f.part.right, width); ++x)
                out.pixels[static_cast<size_t>(y) * width + x] = f.colour;
    return out;
}

::testing::AssertionResult SamePicture(const Screenshot& actual, const Screenshot& expected) {
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    // Every differing pixel is counted, but only the first in reading order is remembered: wrong++
    // == 0 holds just once and is reached only for a pixel that differs.
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.At(x, y) != expected.At(x, y) && wrong++ == 0) firstX = x, firstY = y;
    if (wrong == 0) return ::testing::AssertionSuccess();
    char first[96];
    std::snprintf(first, sizeof first, "first at (%d, %d): %06X, expected %06X", firstX, firstY,
                  actual.At(firstX, firstY), expected.At(firstX, firstY));
    return ::testing::AssertionFailure() << wrong << " pixels differ; " << first;
}

// The last pixel at the bottom right of the primary screen.
void ParkCursor() {
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    Pump();
}

// An aid for people only: when the picture is empty or the file cannot be opened, it returns
// quietly and the test's result stays the same.
void KeepPicture(const std::string& name, const Screenshot& picture) {
    const std::vector<std::uint8_t> png = EncodePalettePng(picture);
    if (png.empty()) return;
    const std::wstring folder = SCREENSHOT_DIR;
    ::CreateDirectoryW(folder.c_str(), nullptr);
    // Widens the name character by character, which is right for plain ASCII names such as those
    // the tests pass.
    const std::wstring path = folder + L"\\crashrep_" + std::wstring(name.begin(), name.end()) + L".png";
    if (FILE* f = _wfopen(path.c_str(), L"wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
}

}  // namespace crashrep::test
