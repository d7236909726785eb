/*
 * Builds a planned crash report and the request for it, runs a box over them on a second thread,
 * and lets the tests look at its windows and drive them from outside. Prepare makes the settings,
 * the report and the request in that order; OpenBox and OpenShortBox prepare with the defaults if
 * the test did not, start a BoxThread and wait for the window. The fixture declares thread_ last,
 * so it is destroyed first, while the request the box uses still exists.
 */
#include "box_fixture.h"


#include "e2e/capture.h"
#include "e2e/ink.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/wait.h"
#include "win32/resource_bytes.h"

namespace crashrep::test {

// A change whose name matches exactly keeps the property's place and gets the new value; an
// unknown name is appended. Each change sees the ones before it, so of two with the same name the
// last wins.
Settings BoxSettings(const std::vector<formstream::Property>& changes) {
    formstream::Component root =
        formstream::ReadStream(win32::ResourceBytes(::GetModuleHandleW(nullptr), L"TCRASHREP", RT_RCDATA));
    for (const auto& change : changes) {
        auto it = std::find_if(root.properties.begin(), root.properties.end(),
                               [&](const formstream::Property& p) { return p.name == change.name; });
        if (it != root.properties.end()) it->value = change.value;
        else root.properties.push_back(change);
    }
    return Settings(formstream::WriteStream(root));
}

formstream::Property Flag(const std::string& name, bool on) { return {name, formstream::Value::Bool(on)}; }
formstream::Property Number(const std::string& name, std::int32_t value) {
    return {name, formstream::Value::Int32(value)};
}
formstream::Property Words(const std::string& name, const std::string& text) {
    return {name, formstream::Value::Str(text)};
}

FakeReportPlan CrashPlan() {
    FakeReportPlan plan;
    plan.fields = {{"date/time", "2026-03-14, 10:21:07"},
                   {"executable", "tarnwick.exe"},
                   {"exception class", "ERegistryException"},
                   {"exception message", "Failed to set data for 'Scancode Map'"},
                   {"callstack crc", "1a2b3c4d-5e6f7a8b-9c0d1e2f"}};
    plan.sections = {
        {"call stack main thread",
         "00401a2b +0x1a tarnwick.exe tarnwick_u.cpp:42 +3 Tftarnwick::WriteScancodeMap\n"
         "00401c10 +0x30 tarnwick.exe tarnwick_u.cpp:61 +2 Tftarnwick::tarnwick_toggle_btnClick"},
        {"call stack thread 2", "7bc5f00d +0x0d ntdll.dll NtWaitForMultipleObjects"},
        {"modules", "00400000 tarnwick.exe\n7bc00000 ntdll.dll"},
        {"processes", "00000020 tarnwick.exe"},
        {"hardware", "Display adapters\n  Wine display"},
        {"cpu registers", "eax = 00000005  ebx = 00000000"},
        {"stack dump", "0019fe00  00401c10 00000000"},
    };
    // The planned names follow the order of the sections, so an index below 7 means the same
    // section in both lists. A test that drops a section must drop its planned name too, or the
    // section counts as still to come.
    for (const auto& s : plan.sections) plan.planned.push_back(s.name);
    plan.planned.push_back("disassembling");
    return plan;
}

BoxThread::BoxThread(std::function<BoxChoice()> run) {
    std::packaged_task<BoxChoice()> task(std::move(run));
    // Taken before the task moves into the thread. The future also keeps what the call throws, so
    // an exception does not end the process.
    result_ = task.get_future();
    thread_ = std::thread([this, task = std::move(task)]() mutable {
        MSG m;
        ::PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the id is known
        id_ = ::GetCurrentThreadId();
        task();
    });
    // WaitForWindow and the destructor both need the id, so the constructor waits until the thread
    // has stored it.
    e2e::wait_until([&] { return id_ != 0; });
}

BoxThread::~BoxThread() {
    // WM_QUIT is posted again about every 100 ms until the call returns, as an inner message loop
    // may use one up. If Result has already taken the choice, Running is false and only the join
    // is left.
    while (Running()) {
        ::PostThreadMessageW(id_, WM_QUIT, 0, 0);
        result_.wait_for(100ms);
    }
    thread_.join();
}

bool BoxThread::Running() const { return result_.valid() && result_.wait_for(0ms) != std::future_status::ready; }

HWND BoxThread::WaitForWindow(const wchar_t* windowClass, milliseconds timeout) const {
    struct Search {
        const wchar_t* cls;
        HWND found = nullptr;
    };
    HWND found = nullptr;
    e2e::wait_until(
        [&] {
            // Each poll searches afresh. Windows takes a plain function pointer, so the callback
            // can capture nothing, and the class and the result travel through the LPARAM.
            Search search{windowClass};
            ::EnumThreadWindows(
                id_,
                [](HWND w, LPARAM p) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(p);
                    if (ClassOf(w) == s->cls && ::IsWindowVisible(w)) s->found = w;
                    return s->found == nullptr;
                },
                reinterpret_cast<LPARAM>(&search));
            found = search.found;
            return found != nullptr;
        },
        timeout);
    return found;
}

std::optional<BoxChoice> BoxThread::Result(milliseconds timeout) {
    if (!result_.valid() || result_.wait_for(timeout) != std::future_status::ready) return std::nullopt;
    // get() empties the future, so the choice can be fetched once: a second call finds it invalid
    // and returns nothing.
    return result_.get();
}

void BoxTest::Prepare(const Options& options) {
    settings_.emplace(BoxSettings(options.settings));
    PlanNextReport(options.plan);
    ExceptionInfo info;
    info.className = "ERegistryException";
    info.message = "Failed to set data for 'Scancode Map'";
    info.canContinue = options.canContinue;
    report_ = std::make_unique<ReportBuilder>(*settings_, info);
    // The callbacks start out empty. A test can set one on request_ between Prepare and OpenBox,
    // which keeps a request that already exists.
    request_.reset(new BoxRequest{.settings = *settings_,
                                  .caption = L"tarnwick.exe",
                                  .text = options.text,
                                  .exceptionMessage = L"Failed to set data for 'Scancode Map'",
                                  .canContinue = options.canContinue,
                                  .playSound = true,
                                  .report = *report_,
                                  .onSend = {},
                                  .onSave = {},
                                  .onPrint = {},
                                  .onShown = {}});
}

HWND BoxTest::OpenBox() {
    if (!request_) Prepare();
    // The new thread starts before the assignment destroys an old BoxThread, whose destructor then
    // ends a box still open and joins its thread.
    thread_ = std::make_unique<BoxThread>([this] { return RunExceptionBox(*request_); });
    return thread_->WaitForWindow(kBoxClass);
}

HWND BoxTest::OpenShortBox(bool withDetails) {
    if (!request_) Prepare();
    thread_ = std::make_unique<BoxThread>([this, withDetails] { return RunShortBox(*request_, withDetails); });
    return thread_->WaitForWindow(kShortBoxClass);
}

OtherThreadWindow::OtherThreadWindow() {
    thread_ = std::thread([this] {
        const HWND w = ::CreateWindowExW(0, L"STATIC", L"main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                                         200, nullptr, nullptr, nullptr, nullptr);
        // The id is stored before the window: the constructor waits for the window only, and the
        // destructor needs the id.
        id_ = ::GetCurrentThreadId();
        window_ = w;
        MSG m;
        // Ends at WM_QUIT, where GetMessage returns 0, or on an error, where it returns -1. The
        // window is then destroyed here, as only the thread that created it may do that.
        while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
        ::DestroyWindow(w);
    });
    e2e::wait_until([&] { return window_ != nullptr; });
}

OtherThreadWindow::~OtherThreadWindow() {
    ::PostThreadMessageW(id_, WM_QUIT, 0, 0);
    thread_.join();
}

std::vector<HWND> Buttons(HWND box) {
    std::vector<HWND> out;
    for (HWND c : e2e::child_windows(box))
        if (e2e::has_class(c, L"Button")) out.push_back(c);
    return out;
}

std::vector<std::wstring> Captions(const std::vector<HWND>& buttons) {
    std::vector<std::wstring> out;
    for (HWND b : buttons) out.push_back(TextOf(b));
    return out;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
    for (HWND c : e2e::child_windows(parent))
        if (TextOf(c) == text) return c;
    return nullptr;
}

HWND ChildOfClass(HWND parent, const wchar_t* windowClass) {
    for (HWND c : e2e::child_windows(parent))
        if (e2e::has_class(c, windowClass)) return c;
    return nullptr;
}

// Two mapped points treat the RECT as its two corners: with the parent's client origin at screen
// (100, 50), a child at (140, 80) gets left 40 and top 30.
RECT PlaceOf(HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT ClientOf(HWND w) {
    RECT r{};
    ::GetClientRect(w, &r);
    return r;
}

std::function<bool(std::uint32_t)> NearColour(std::uint32_t colour) {
    return [colour](std::uint32_t p) { return e2e::colour_distance(p, colour) < 24; };
}

// Real keys go to the foreground window, so none are sent if the box cannot be brought there. The
// failed ASSERT leaves only this function; the calling test goes on, marked as failed.
void PressKeys(HWND box, std::initializer_list<WORD> keys) {
    ASSERT_TRUE(e2e::bring_to_front(box)) << "the box must have the keyboard";
    e2e::press_keys(keys);
}

void SaveScreenshot(HWND w, const wchar_t* name) {
    ASSERT_TRUE(e2e::save_screenshot(w, e2e::windows_path(SCREENSHOT_DIR), name)) << "the window never settled";
}

}  // namespace crashrep::test
