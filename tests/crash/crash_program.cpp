// A program with the crash reporter that raises one kind of exception, named
// by its command line, from a message handler of its window or from a thread:
//   crash_program KIND [thread] [twice] [later] [minimized]
// KIND: cpp (a class-library exception), std (a standard exception), av
// (access violation), div (division by zero), stack (stack overflow),
// terminate, startup (before the message loop runs); none raises nothing, and
// messagebox shows a plain MessageBoxW from the handler instead (the
// benchmark's yardstick). With "thread" the fault happens on a thread the
// class library starts; with "twice" a second exception (a class-library one
// with a message of its own) follows while the first one's box is open; with
// "later" the raise comes a second after the window shows, once the program's
// start-up work (and the crash reporter's) is over; with "minimized" the
// window is minimised before the raise, so that the program shows no window.
//
// When CRASH_PROGRAM_LOG names a file, the program appends to it
//   start PID MAIN-THREAD-ID COMMAND-LINE
//   raise ORDINAL KIND THREAD-ID QPC
// so that a test sees a restart's new instance and the raising thread, and the
// benchmark the moment of the raise.
//
// The "// line: NAME" comments mark the lines that the tests expect in the
// call stacks; they read them from this file.
#include <windows.h>
#include <shellapi.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "crashrep/crash_reporter.h"
#include "runtime/exceptions.h"
#include "runtime/modules.h"
#include "runtime/text.h"
#include "ui/application.h"
#include "ui/class_library_modules.h"
#include "ui/threads.h"
#include "win32/handles.h"
#include "win32/window.h"

namespace {

int* volatile g_nowhere = nullptr;
volatile int g_zero = 0;
volatile bool g_deeper = true;
volatile int g_quotient = 0;

// A data-entry error of a database layer that this program does not have: the
// settings' first class filter takes the class and its descendants.
using runtime::Exception;
RUNTIME_EXCEPTION_CLASS(EDBEditError, Exception)
RUNTIME_EXCEPTION_CLASS(EFieldEntryError, EDBEditError)
volatile bool g_filtered = false;

__attribute__((noinline)) void RaiseLibraryException() {
    if (g_filtered) throw EFieldEntryError(L"The crash program's own failure");
    throw runtime::EReadError(L"The crash program's own failure");  // line: RaiseLibraryException
}
__attribute__((noinline)) void RaiseSecondException() {
    throw runtime::EReadError(L"The crash program's second failure");  // line: RaiseSecondException
}
// at() through a pointer, so that it is called rather than inlined: the frame
// of this function then shows this line, not the library header's.
std::vector<int>::const_reference (std::vector<int>::*volatile g_at)(std::size_t) const = &std::vector<int>::at;
__attribute__((noinline)) void RaiseStandardException() {
    const std::vector<int> empty;
    (void)(empty.*g_at)(3);  // line: RaiseStandardException
}
__attribute__((noinline)) void ReadNowhere() {
    (void)*static_cast<volatile int*>(g_nowhere);  // line: ReadNowhere
}
__attribute__((noinline)) void DivideByZero() {
    g_quotient = 100 / g_zero;  // line: DivideByZero
}
__attribute__((noinline)) int Recurse(int depth) {  // line: Recurse begins
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    return (g_deeper ? Recurse(depth + 1) : 0) + frame[0];  // line: Recurse
}  // line: Recurse ends
__attribute__((noinline)) void OverflowTheStack() { (void)Recurse(0); }
// Never runs: the damaged-file test changes a byte of its code, found by this
// constant, and the program still starts.
volatile unsigned g_sink = 0;
__attribute__((noinline)) void NeverRuns() { g_sink = 0x5EEDC0DE; }
void (*volatile g_keepNeverRuns)() = &NeverRuns;
[[noreturn]] __attribute__((noinline)) void CallTerminate() {
    std::terminate();  // line: CallTerminate
}

struct Options {
    std::wstring kind;
    bool onThread = false;
    bool twice = false;
    bool later = false;
    bool minimized = false;
};

Options Parse() {
    Options o;
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; ++i) {
        const std::wstring a = argv[i];
        if (a == L"thread") o.onThread = true;
        else if (a == L"twice") o.twice = true;
        else if (a == L"later") o.later = true;
        else if (a == L"minimized") o.minimized = true;
        else if (a == L"filtered") g_filtered = true;
        else o.kind = a;
    }
    ::LocalFree(argv);
    return o;
}

// One line appended to the log, when there is one.
void Log(const std::wstring& line) {
    wchar_t path[MAX_PATH] = {};
    if (!::GetEnvironmentVariableW(L"CRASH_PROGRAM_LOG", path, MAX_PATH)) return;
    const win32::unique_file file(::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    const std::string bytes = runtime::ToUtf8(line + L"\r\n");
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void LogRaise(const std::wstring& kind) {
    static int ordinal = 0;
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    Log(L"raise " + std::to_wstring(++ordinal) + L" " + kind + L" " + std::to_wstring(::GetCurrentThreadId()) + L" " +
        std::to_wstring(now.QuadPart));
}

void Raise(const std::wstring& kind, HWND window) {
    LogRaise(kind);
    if (kind == L"cpp") RaiseLibraryException();  // line: Raise cpp
    if (kind == L"second") RaiseSecondException();  // line: Raise second
    if (kind == L"std") RaiseStandardException();  // line: Raise std
    if (kind == L"av") ReadNowhere();  // line: Raise av
    if (kind == L"div") DivideByZero();  // line: Raise div
    if (kind == L"stack") OverflowTheStack();  // line: Raise stack
    if (kind == L"terminate") CallTerminate();  // line: Raise terminate
    if (kind == L"messagebox") ::MessageBoxW(window, L"A plain message box.", L"crash program", MB_OK | MB_ICONERROR);
}

constexpr UINT kRaise = WM_APP + 1;
constexpr UINT_PTR kLaterTimer = 1;

// A plain window of the class library's kind: what escapes its handler goes to the application.
class CrashWindow : public win32::WindowTarget {
public:
    explicit CrashWindow(Options options) : options_(std::move(options)) {
        win32::EnsureWindowClass({L"TCrashProgram", 0, nullptr, ::LoadCursorW(nullptr, IDC_ARROW)});
        hwnd_ = win32::CreateTargetWindow(*this, {L"TCrashProgram", L"crash program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                  0, 40, 40, 320, 200, nullptr, nullptr});
    }
    ~CrashWindow() override { ::DestroyWindow(hwnd_); }
    HWND Handle() const { return hwnd_; }

protected:
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l) override {
        if (msg == kRaise) {
            if (w == 1) {
                Raise(L"second", hwnd);
                return 0;
            }
            if (options_.twice) ::PostMessageW(hwnd, kRaise, 1, 0);
            if (options_.onThread) {
                thread_ = ui::BeginThread([kind = options_.kind, hwnd] { Raise(kind, hwnd); });
                return 0;
            }
            Raise(options_.kind, hwnd);
            return 0;
        }
        if (msg == WM_TIMER && w == kLaterTimer) {
            ::KillTimer(hwnd, kLaterTimer);
            ::PostMessageW(hwnd, kRaise, 0, 0);
            return 0;
        }
        if (msg == WM_ERASEBKGND) {
            // A face of its own, so that the screenshots show the program's window.
            RECT r{};
            ::GetClientRect(hwnd, &r);
            ::FillRect(reinterpret_cast<HDC>(w), &r, ::GetSysColorBrush(COLOR_APPWORKSPACE));
            return 1;
        }
        if (msg == WM_CLOSE) {
            ::PostQuitMessage(0);
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, w, l);
    }
    void MessageFailed(std::exception_ptr e) noexcept override { ui::Application->HandleException(e); }

private:
    Options options_;
    HWND hwnd_ = nullptr;
    win32::unique_handle_t thread_;
};

const runtime::Module Modules[] = {
    runtime::RuntimeCoreModule, crashrep::CrashReporterModule, ui::ClassLibraryModule, ui::ComObjModule,
};

[[noreturn]] void CrashProgram() {
    runtime::InitializeModules(Modules);
    ui::Application->Initialize();
    Log(L"start " + std::to_wstring(::GetCurrentProcessId()) + L" " + std::to_wstring(::GetCurrentThreadId()) + L" " +
        ::GetCommandLineW());
    const Options options = Parse();
    if (options.kind == L"startup") {
        LogRaise(options.kind);
        RaiseLibraryException();  // line: CrashProgram startup
    }
    CrashWindow window(options);
    if (options.minimized) ::ShowWindow(window.Handle(), SW_MINIMIZE);
    if (options.later) ::SetTimer(window.Handle(), kLaterTimer, 1000, nullptr);
    else if (options.kind != L"none") ::PostMessageW(window.Handle(), kRaise, 0, 0);
    ui::Application->Run();
    runtime::Halt();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        CrashProgram();
    } catch (...) {
        runtime::HandleUncaughtException(std::current_exception());
    }
}
