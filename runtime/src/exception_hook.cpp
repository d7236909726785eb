#include "runtime/exception_hook.h"

#include <mutex>
#include <utility>

namespace runtime {
namespace {
std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}
ExceptionHook& Hook() {
    static ExceptionHook hook;
    return hook;
}
}  // namespace

ExceptionHook SetExceptionHook(ExceptionHook hook) {
    std::lock_guard lock(HookLock());
    return std::exchange(Hook(), std::move(hook));
}

bool HandOverException(std::exception_ptr e, bool canContinue) {
    ExceptionHook hook;
    {
        // Copied out: the hook may wait a long time, and others may arrive meanwhile.
        std::lock_guard lock(HookLock());
        hook = Hook();
    }
    if (!hook) return false;
    hook(std::move(e), canContinue);
    return true;
}

}  // namespace runtime
