/*
 * Passes an unhandled exception along a chain: the exception hook, then the procedure in force,
 * then a message box with the exception's text. The first one present takes it and the rest are
 * not asked.
 */
#include "runtime/show_exception.h"

#include <windows.h>

#include <new>
#include <utility>

#include "runtime/exception_hook.h"
#include "runtime/exceptions.h"

namespace runtime {
namespace {
ShowExceptionProc& Current() {
    static ShowExceptionProc proc;
    return proc;
}
}  // namespace

std::wstring MessageOf(std::exception_ptr e) {
    // Rethrowing is how the type behind the pointer is found, so `e` must not be null. The
    // handlers run from special to general: bad_alloc is itself a std::exception and must come
    // before it.
    try {
        std::rethrow_exception(e);
    } catch (const Exception& ex) {
        return ex.Message();
    } catch (const std::bad_alloc&) {
        return L"Out of memory";
    } catch (const std::exception& ex) {
        const std::string what = ex.what();
        return std::wstring(what.begin(), what.end());
    } catch (...) {
        return L"Unknown exception";
    }
}

ShowExceptionProc SetShowExceptionProc(ShowExceptionProc proc) { return std::exchange(Current(), std::move(proc)); }

namespace {

// Without asking the hook: the way in force, or the message box.
void ShowExceptionOwnWay(std::exception_ptr e) {
    if (Current()) {
        Current()(e);
        return;
    }
    ::MessageBoxW(nullptr, MessageOf(e).c_str(), L"Error", MB_OK | MB_ICONSTOP);
}

}  // namespace

void ShowException(std::exception_ptr e, bool canContinue) {
    // Passed as a copy, because `e` is still needed when no hook takes it.
    if (HandOverException(e, canContinue)) return;
    ShowExceptionOwnWay(std::move(e));
}

}  // namespace runtime
