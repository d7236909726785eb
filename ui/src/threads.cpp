/*
 * Runs a function on a new thread and passes anything it throws to ShowException.
 */
#include "ui/threads.h"

#include <windows.h>

#include <memory>

#include "runtime/exceptions.h"
#include "runtime/fault_guard.h"
#include "runtime/show_exception.h"

namespace ui {
namespace {

DWORD WINAPI ThreadStart(void* parameter) {
    // Takes ownership first, so the function is freed on each way out.
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(parameter));
    try {
        runtime::FaultGuarded(*work);
    } catch (...) {
        runtime::ShowException(std::current_exception());
    }
    return 0;
}

}  // namespace

win32::unique_handle_t BeginThread(std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    win32::unique_handle_t thread(::CreateThread(nullptr, 0, &ThreadStart, owned.get(), 0, nullptr));
    if (!thread) throw runtime::EOutOfResources(L"Cannot start a thread");
    // Released only after success; when CreateThread fails, the throw above still frees the
    // function.
    owned.release();  // the thread frees it
    return thread;
}

}  // namespace ui
