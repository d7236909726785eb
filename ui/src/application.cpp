/*
 * Runs the program's message loop around one window of zero size that stands for the application
 * as a whole. Initialize runs the procs gathered through AddInitProc; AddForm notes the main form,
 * and Run shows it and pumps messages until WM_QUIT sets terminated_. Exceptions go to OnException
 * or, without a handler, to a message box. DestroyForms is reached from the destructor as well as
 * from the halt sequence, so it must bear a second call.
 */
#include "ui/application.h"

#include <ole2.h>

#include <vector>

#include "runtime/exceptions.h"
#include "runtime/exception_hook.h"
#include "runtime/modules.h"
#include "runtime/show_exception.h"

namespace ui {
namespace {
// The list is built on first use, so procs can be added before an application object exists.
std::vector<std::function<void()>>& InitProcs() {
    static std::vector<std::function<void()>> procs;
    return procs;
}
constexpr wchar_t kWindowClass[] = L"TApplication";
}  // namespace

TApplication::OleSession::OleSession() : initialized(SUCCEEDED(::OleInitialize(nullptr))) {}

// A failed OleInitialize is not reported; only its uninitialisation is left out.
TApplication::OleSession::~OleSession() {
    if (initialized) ::OleUninitialize();
}

TApplication::TApplication() : TComponent(nullptr) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // The icon comes first because the window class registered next carries it.
    icon_ = ::LoadIconW(instance, L"MAINICON");
    win32::EnsureWindowClass({kWindowClass, 0, icon_, nullptr});
    handle_.reset(win32::CreateTargetWindow(
        *this, {kWindowClass, L"", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr}));
}

TApplication::~TApplication() {
    DestroyForms();
    handle_.reset();
}

void TApplication::AddInitProc(std::function<void()> proc) { InitProcs().push_back(std::move(proc)); }

void TApplication::Initialize() {
    // Procs run in the order they were added; none may add another here, since growth of the
    // vector would break the loop.
    for (auto& proc : InitProcs()) proc();
}

void TApplication::SetMainFormOnTaskBar(bool on) {
    mainFormOnTaskBar_ = on;
    // The main form carries the taskbar button; this window only hides behind it.
    LONG_PTR ex = ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    ex = on ? (ex | WS_EX_TOOLWINDOW) : (ex & ~static_cast<LONG_PTR>(WS_EX_TOOLWINDOW));
    ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex);
    ::SetWindowTextW(Handle(), on ? L"" : title_.c_str());
}

void TApplication::SetTitle(std::wstring title) {
    title_ = std::move(title);
    // title_ is kept either way, as it is also the caption of the error box.
    if (!mainFormOnTaskBar_) ::SetWindowTextW(Handle(), title_.c_str());
}

void TApplication::AddForm(TCustomForm* form, bool mainForm) {
    if (!mainForm) return;
    mainForm_ = form;
    if (mainFormOnTaskBar_) {
        const LONG_PTR ex = ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
        ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex | WS_EX_NOACTIVATE);
    }
}

void TApplication::Run() {
    if (mainForm_) {
        int command = SW_SHOWNORMAL;
        // Other start-up commands leave the form's own state alone. Started maximised, a wsNormal
        // form becomes wsMaximized, and the next switch then yields SW_SHOWMAXIMIZED.
        switch (runtime::StartupShowCommand()) {
        case SW_SHOWMAXIMIZED: mainForm_->SetWindowState(TWindowState::wsMaximized); break;
        case SW_SHOWMINNOACTIVE: mainForm_->SetWindowState(TWindowState::wsMinimized); break;
        }
        switch (mainForm_->WindowState()) {
        case TWindowState::wsMaximized: command = SW_SHOWMAXIMIZED; break;
        case TWindowState::wsMinimized:
            Minimize();
            command = SW_SHOWMINNOACTIVE;
            break;
        case TWindowState::wsNormal: break;
        }
        mainForm_->Show(command);
    }
    while (!terminated_) {
        ProcessMessages();
        // The flag is tested again because the pump may just have taken WM_QUIT; waiting then
        // would block on a message that need not come.
        if (!terminated_) ::WaitMessage();
    }
}

void TApplication::ProcessMessages() {
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void TApplication::Terminate() { ::PostQuitMessage(0); }

void TApplication::Minimize() {
    minimized_ = true;
    if (!mainFormOnTaskBar_) ::ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::HandleException(std::exception_ptr e) {
    if (OnException) {
        OnException(e);
        return;
    }
    ShowException(e);
}

void TApplication::ShowException(std::exception_ptr e) {
    // The program goes on after it: this handler sits under the message loop.
    if (runtime::HandOverException(e, true)) return;
    HWND owner = mainForm_ && mainForm_->HandleAllocated() ? mainForm_->Handle() : Handle();
    ::MessageBoxW(owner, runtime::MessageOf(e).c_str(), title_.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::DestroyForms() {
    // The pointer is cleared before the components go, so an error box shown meanwhile is owned by
    // this window and not by a dying form.
    if (mainForm_ && mainForm_->HandleAllocated()) ::ShowWindow(mainForm_->Handle(), SW_HIDE);
    mainForm_ = nullptr;
    DestroyComponents();
}

LRESULT TApplication::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_QUERYENDSESSION:
        return TRUE;  // never hold up a log-off or shut-down
    case WM_ENDSESSION:
        // A zero wParam means the log-off was called off, and the program runs on.
        if (wParam) runtime::Halt(0);  // the session ends: no return to the loop
        return 0;
    case WM_CLOSE:
        // DefWindowProc would destroy this window, so the request goes to the main form, whose
        // Close may refuse it.
        if (mainForm_) mainForm_->Close();
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace ui
