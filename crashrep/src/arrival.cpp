#include "arrival.h"

#include <windows.h>

#include <memory>

#include "exception_facts.h"
#include "win32/handles.h"

namespace crashrep {
namespace {

// Waits for `done`, dispatching the thread's messages meanwhile. A quit message
// taken on the way is posted again afterwards, for the message loop to end on.
void WaitDispatching(HANDLE done) {
    bool quit = false;
    int quitCode = 0;
    for (;;) {
        const DWORD woke = ::MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) break;
        MSG msg{};
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (quit) ::PostQuitMessage(quitCode);
}

}  // namespace

void Arrival::operator()(std::exception_ptr e, bool canContinue) const {
    // The crash reporter's own thread has nowhere to queue an exception of its own.
    if (::GetCurrentThreadId() == thread_.Id()) return;
    if (HWND captured = ::GetCapture()) ::SendMessageW(captured, WM_CANCELMODE, 0, 0);

    ExceptionCase exception;
    exception.info = FactsOf(e, canContinue);
    exception.isA = ClassTestOf(e);
    exception.rule = RuleFor(setup_.settings, exception.isA);
    exception.mailFrom = setup_.settings.Text("MailFrom");
    // Before any window of the crash reporter appears, as the program's windows stand.
    if (!exception.rule.noScrShot && setup_.settings.Integer("ScrShotDepth") > 0)
        exception.screenshot = TakeProcessScreenshot(thread_.Id());
    const bool dispatch = exception.info.mainThread;
    auto done = std::make_shared<win32::unique_handle_t>(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!*done) return;
    thread_.Submit([setup = &setup_, exception = std::move(exception), done]() mutable {
        // Done in every case: a failure of the crash reporter must not hold the program.
        const win32::scope_exit signal([event = done->get()] { ::SetEvent(event); });
        HandleException(*setup, std::move(exception));
    });
    if (dispatch) WaitDispatching(done->get());
    else ::WaitForSingleObject(done->get(), INFINITE);
}

}  // namespace crashrep
