// A program with the crash reporter that raises one kind of exception, named
// by its command line, from a message handler of its window or from a thread:
//   crash_program KIND [thread] [twice]
// KIND: cpp (a class-library exception), std (a standard exception), av
// (access violation), div (division by zero), stack (stack overflow),
// terminate, startup (before the message loop runs). With "thread" the fault
// happens on a thread the class library starts; with "twice" a second
// exception follows while the first one's box is open.
#include <windows.h>
#include <shellapi.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "crashrep/crash_reporter.h"
#include "runtime/exceptions.h"
#include "runtime/modules.h"
#include "ui/application.h"
#include "ui/class_library_modules.h"
#include "ui/threads.h"
#include "win32/window.h"

namespace {

int* volatile g_nowhere = nullptr;
volatile int g_zero = 0;
volatile bool g_deeper = true;

__attribute__((noinline)) void RaiseLibraryException() { throw runtime::EReadError(L"The crash program's own failure"); }
__attribute__((noinline)) void RaiseStandardException() { (void)std::vector<int>().at(3); }
__attribute__((noinline)) void ReadNowhere() { (void)*static_cast<volatile int*>(g_nowhere); }
volatile int g_quotient = 0;
__attribute__((noinline)) void DivideByZero() { g_quotient = 100 / g_zero; }
__attribute__((noinline)) int Recurse(int depth) {
    volatile char frame[256];
    frame[0] = static_cast<char>(depth);
    return (g_deeper ? Recurse(depth + 1) : 0) + frame[0];
}
__attribute__((noinline)) void OverflowTheStack() { (void)Recurse(0); }
[[noreturn]] __attribute__((noinline)) void CallTerminate() { std::terminate(); }

struct Options {
    std::wstring kind;
    bool onThread = false;
    bool twice = false;
};

Options Parse() {
    Options o;
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; ++i) {
        const std::wstring a = argv[i];
        if (a == L"thread") o.onThread = true;
        else if (a == L"twice") o.twice = true;
        else o.kind = a;
    }
    ::LocalFree(argv);
    return o;
}

void Raise(const std::wstring& kind) {
    if (kind == L"cpp") RaiseLibraryException();
    if (kind == L"std") RaiseStandardException();
    if (kind == L"av") ReadNowhere();
    if (kind == L"div") DivideByZero();
    if (kind == L"stack") OverflowTheStack();
    if (kind == L"terminate") CallTerminate();
}

constexpr UINT kRaise = WM_APP + 1;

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
            if (options_.twice && w == 0) ::PostMessageW(hwnd, kRaise, 1, 0);
            if (options_.onThread) {
                thread_ = ui::BeginThread([kind = options_.kind] { Raise(kind); });
                return 0;
            }
            Raise(options_.kind);
            return 0;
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
    const Options options = Parse();
    if (options.kind == L"startup") RaiseLibraryException();
    CrashWindow window(options);
    ::PostMessageW(window.Handle(), kRaise, 0, 0);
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
