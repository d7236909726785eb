/*
 * Lets a test operate the assistant's pages as a user would. AssistantThread runs the given body
 * on its own thread beside an owner window, while the test thread finds the pages, waits for the
 * expected one to be in front and then sends clicks and keys. RecordedReport stands behind the
 * assistant's context: its callbacks write into members guarded by one lock, which the test reads
 * through accessors that return copies. The remaining functions load settings and page
 * descriptions, draw an artificial screenshot and save captures of real windows.
 */
#include "assistant_driver.h"

#include <chrono>

#include "crashrep_test/settings_stream.h"
#include "e2e/capture.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/process.h"
#include "e2e/wait.h"
#include "page_resources.h"
#include "page_window.h"
#include "win32/handles.h"
#include "win32/resource_bytes.h"

namespace crashrep::test {

using namespace std::chrono_literals;

namespace {

// A window shows the page when every label of the page stands in it with its caption.
bool Shows(HWND window, const PageDescription& page) {
    // A page without labels never counts as shown; otherwise the loop would find no mismatch and
    // accept any window at all.
    bool anyLabel = false;
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const PageControl& c = page.controls[i];
        if (c.kind != ControlKind::Label) continue;
        anyLabel = true;
        // The id comes from the index among all controls, not among the labels alone: a label at
        // index 3 is looked up as PageControlId(3) whatever kinds stand before it.
        HWND label = ::GetDlgItem(window, PageControlId(static_cast<int>(i)));
        if (!label || e2e::window_text(label) != std::wstring(ShownCaption(c).begin(), ShownCaption(c).end())) return false;
    }
    return anyLabel;
}

}  // namespace

const Settings& ProgramSettings() {
    static const Settings settings(win32::ResourceBytes(::GetModuleHandleW(nullptr), L"TCRASHREP", RT_RCDATA));
    return settings;
}

Settings SettingsWith(const std::string& definition, int scrShotDepth) {
    return Settings(SettingsStream(
        {Prop("Assistant1", formstream::Value::Str(definition)), Prop("ScrShotDepth", formstream::Value::Int32(scrShotDepth))}));
}

// For a name that has no description, value() throws, so a misspelt page name fails at once
// instead of running into a wait.
PageDescription ProgramPage(const std::string& name) { return LoadPageDescription(name).value(); }

// The callbacks capture this, so the object must stay where it is and outlive everything that uses
// its context. Each callback takes the lock for itself, as the assistant may call from its own
// thread while the test reads.
RecordedReport::RecordedReport(std::optional<Picture> screenshot, bool attach)
    : screenshot_(std::move(screenshot)), attach_(attach), context_(mailFrom_) {
    context_.report.setField = [this](std::string_view n, std::string_view v) {
        std::lock_guard g(lock_);
        report_.SetField(n, v);
    };
    context_.report.setSection = [this](std::string_view n, std::string_view v) {
        std::lock_guard g(lock_);
        report_.SetSection(n, v);
    };
    context_.screenshot.get = [this] {
        std::lock_guard g(lock_);
        return screenshot_;
    };
    context_.screenshot.set = [this](Picture p) {
        std::lock_guard g(lock_);
        screenshot_ = std::move(p);
    };
    context_.screenshot.attached = [this] {
        std::lock_guard g(lock_);
        return attach_;
    };
    context_.screenshot.setAttached = [this](bool a) {
        std::lock_guard g(lock_);
        attach_ = a;
    };
    context_.entryCache = &cache_;
}

// The copy is made under the lock, so the test can examine it while the assistant goes on writing.
BugReport RecordedReport::Report() const {
    std::lock_guard g(lock_);
    return report_;
}

std::optional<Picture> RecordedReport::Screenshot() const {
    std::lock_guard g(lock_);
    return screenshot_;
}

bool RecordedReport::Attached() const {
    std::lock_guard g(lock_);
    return attach_;
}

std::string RecordedReport::MailFrom() const {
    std::lock_guard g(lock_);
    return mailFrom_;
}

// The thread id is stored before the owner window, so once the wait below sees the window, Pages()
// and Focus() have a valid id to work with. If the window does not appear within 5 seconds,
// construction still completes.
AssistantThread::AssistantThread(std::function<int(HWND)> body) : future_(result_.get_future()) {
    thread_ = std::thread([this, body = std::move(body)] {
        threadId_ = ::GetCurrentThreadId();
        // The exception box's stand-in: a plain top-level window of this thread.
        HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 20, 20, 160, 60, nullptr,
                                       nullptr, ::GetModuleHandleW(nullptr), nullptr);
        owner_ = owner;
        try {
            result_.set_value(body(owner));
        } catch (...) {
            // An exception leaving the thread function would end the process. It is reported as -1
            // instead, which a test cannot tell from a body that returns -1 itself.
            result_.set_value(-1);
        }
        ::DestroyWindow(owner);
        // Set last, after the result and the owner's destruction, and reached on both paths; the
        // destructor loops until it sees this.
        done_ = true;
    });
    e2e::wait_until([&] { return owner_.load() != nullptr; }, 5s);
}

AssistantThread::~AssistantThread() {
    // Closing is repeated because one page may be followed by another, or may not be open yet. The
    // messages are posted rather than sent, so a busy page does not block this loop. A body that
    // does not return once its pages are closed keeps the destructor waiting here.
    while (!done_) {
        for (HWND page : Pages()) ::PostMessageW(page, WM_CLOSE, 0, 0);
        ::Sleep(20);
    }
    thread_.join();
}

// Returns nothing while the body is still running, and such a timeout leaves the result in place
// for a later call.
std::optional<int> AssistantThread::Result(std::chrono::milliseconds timeout) {
    if (future_.wait_for(timeout) != std::future_status::ready) return std::nullopt;
    return future_.get();
}

std::vector<HWND> AssistantThread::Pages() const {
    std::vector<HWND> pages;
    ::EnumThreadWindows(
        threadId_,
        [](HWND w, LPARAM found) {
            // The owner window is visible and belongs to the same thread, so the class check is
            // what keeps it out. The callback captures nothing, as a Win32 callback requires, and
            // receives the vector through its LPARAM.
            if (::IsWindowVisible(w) && e2e::window_class(w) == kPageWindowClass)
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&pages));
    return pages;
}

HWND AssistantThread::Focus() const { return e2e::focus_of_thread(threadId_); }

PageOnScreen::PageOnScreen(HWND window, PageDescription description)
    : window_(window), description_(std::move(description)) {}

// Translates a name into the index-based control id. An unknown name gives null, and of two equal
// names the first wins.
HWND PageOnScreen::Control(std::string_view name) const {
    for (std::size_t i = 0; i < description_.controls.size(); ++i)
        if (description_.controls[i].name == name) return ::GetDlgItem(window_, PageControlId(static_cast<int>(i)));
    return nullptr;
}

std::wstring PageOnScreen::Text(std::string_view name) const { return e2e::window_text(Control(name)); }

std::optional<PageOnScreen> WaitForPage(const AssistantThread& run, const std::string& name) {
    const PageDescription page = ProgramPage(name);
    HWND found = nullptr;
    e2e::wait_until([&] {
        // Matching labels are not enough: keyboard input goes to the foreground window, so a page
        // that is shown but not yet in front would miss what the test types next.
        for (HWND w : run.Pages())
            if (Shows(w, page) && ::GetForegroundWindow() == w) found = w;
        return found != nullptr;
    }, 10s);
    if (!found) return std::nullopt;
    return PageOnScreen(found, page);
}

void Click(HWND control) { e2e::click(control); }

void Type(const std::wstring& text) { e2e::type_text(text); }

void Keys(std::initializer_list<WORD> keys) { e2e::press_keys(keys); }

// Type and Keys name no target window, so a test that needs its input in a certain control should
// see this return true first.
bool WaitForFocus(const AssistantThread& run, HWND control) {
    return e2e::wait_until([&] { return run.Focus() == control; }, 5s);
}

// Draws the picture with GDI in memory, so it depends on no real window. The button needs a width
// above 40 and a height above 122; at 300 by 200 it spans (20, 70) to (280, 148).
Picture WindowPicture(int width, int height, COLORREF accent, bool withMark) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so the first pixel in memory is the top left
    // one and the rows can be copied in order.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const win32::unique_hdc dc(::CreateCompatibleDC(nullptr));
    const win32::unique_hbitmap dib(::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Declared after dc and dib and therefore destroyed before them; GDI does not delete a bitmap
    // that is still selected into a device context.
    const win32::select_object selected(dc.get(), dib.get());
    HDC d = dc.get();
    auto fill = [&](RECT r, COLORREF c) {
        const win32::unique_hbrush b(::CreateSolidBrush(c));
        ::FillRect(d, &r, b.get());
    };
    auto text = [&](const wchar_t* t, RECT r, COLORREF c, int weight, int size, UINT format) {
        // The minus sign asks for a character height in pixels, without the internal leading that
        // a positive height would include.
        const win32::unique_hfont font(
            ::CreateFontW(-size, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
        const win32::select_object f(d, font.get());
        ::SetTextColor(d, c);
        ::DrawTextW(d, t, -1, &r, format | DT_SINGLELINE | DT_VCENTER);
    };
    ::SetBkMode(d, TRANSPARENT);
    // Frame, title bar and menu bar of a small window, then its content.
    fill({0, 0, width, height}, RGB(180, 180, 180));
    fill({1, 1, width - 1, 21}, accent);
    text(L"Tarnwick v1.1 Freeware", {7, 1, width, 21}, RGB(255, 255, 255), FW_BOLD, 11, DT_LEFT);
    fill({1, 21, width - 1, height - 1}, RGB(240, 240, 240));
    text(L"File", {8, 21, 60, 39}, RGB(0, 0, 0), FW_NORMAL, 11, DT_LEFT);
    fill({1, 39, width - 1, height - 1}, RGB(255, 255, 255));
    text(L"You will need to reboot for changes to take effect.", {0, 44, width, 62}, RGB(0, 0, 0), FW_NORMAL, 11,
         DT_CENTER);
    {
        const win32::unique_hbrush face(::CreateSolidBrush(RGB(60, 120, 200)));
        const win32::unique_handle<HPEN, win32::detail::delete_gdi> pen(::CreatePen(PS_SOLID, 1, RGB(20, 60, 130)));
        const win32::select_object b(d, face.get()), p(d, pen.get());
        ::RoundRect(d, 20, 70, width - 20, height - 52, 14, 14);
    }
    text(L"Click Here To Disable Caps Lock", {20, 70, width - 20, height - 52}, RGB(255, 255, 255), FW_BOLD, 14,
         DT_CENTER);
    text(L"Caps Lock Is Currently ENABLED", {0, height - 46, width, height - 28}, RGB(0, 0, 0), FW_NORMAL, 11,
         DT_CENTER);
    text(L"https://tarnwick.example/", {0, height - 26, width, height - 6}, RGB(0, 0, 255), FW_NORMAL, 13,
         DT_CENTER);
    if (withMark) {
        // What the user drew in the editor: a red ring round the button.
        const win32::unique_handle<HPEN, win32::detail::delete_gdi> red(::CreatePen(PS_SOLID, 4, RGB(230, 0, 0)));
        // The null brush leaves the button visible inside the ring. The ring's box is 10 pixels
        // larger on each side: at 300 by 200 it is (10, 60) to (290, 158).
        const win32::select_object p(d, red.get()), b(d, ::GetStockObject(NULL_BRUSH));
        ::Ellipse(d, 10, 60, width - 10, height - 42);
    }
    ::GdiFlush();
    Picture picture;
    picture.width = width;
    picture.height = height;
    // GDI may batch its drawing, so the flush above has to come before the pixels are read
    // directly.
    const auto* px = static_cast<const std::uint32_t*>(bits);
    // At 32 bits a pixel, rows have no padding, so the image is one run of width * height values.
    // The cast makes the multiplication use size_t instead of int.
    picture.pixels.assign(px, px + static_cast<std::size_t>(width) * height);
    // GDI does not keep the top byte meaningful, so it is cleared to let equal colours compare
    // equal: 0xFF123456 becomes 0x00123456.
    for (std::uint32_t& v : picture.pixels) v &= 0x00FFFFFF;
    return picture;
}

void SaveScreenshot(HWND window, const std::wstring& fileName) {
    // Creating the folder fails harmlessly when it already exists. Only its last level is created,
    // so the parent must be there.
    const std::wstring folder = e2e::windows_path(SCREENSHOT_DIR);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    e2e::save_png(e2e::capture_settled(window, 3s), folder + L"\\" + fileName);
}

}  // namespace crashrep::test
