#include "last_chance.h"

#include <cstdlib>
#include <memory>

#include "exception_info.h"
#include "runtime/exception_hook.h"
#include "runtime/exceptions.h"
#include "runtime/external_exceptions.h"

namespace crashrep {
namespace {

bool OnMainThread() { return ::GetCurrentThreadId() == MainThreadId(); }

// After the user chose to go on: only this thread ends.
void Deliver(std::exception_ptr e) {
    const bool canContinue = !OnMainThread();
    runtime::HandOverException(std::move(e), canContinue);
    if (canContinue) ::ExitThread(0);
}

// libgcc's own codes: a language exception without a handler reaches terminate instead.
bool IsLanguageException(DWORD code) { return (code & 0xFCFFFFFFu) == 0x20474343u && (code >> 24) <= 0x22; }

LONG WINAPI Filter(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    if (IsLanguageException(record.ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    auto raise = std::make_shared<runtime::RaisePoint>();
    runtime::RecordRaisePoint(*raise, *pointers->ContextRecord, runtime::CurrentThreadStack());
    raise->code = record.ExceptionCode;
    raise->address = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress);
    raise->faultInfo[0] = record.NumberParameters > 0 ? record.ExceptionInformation[0] : 0;
    raise->faultInfo[1] = record.NumberParameters > 1 ? record.ExceptionInformation[1] : 0;
    Deliver(runtime::ExternalExceptionFor(std::move(raise)));
    return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void Terminate() {
    std::exception_ptr e = std::current_exception();
    if (!e) {
        // Thrown rather than made, so that its raise point is recorded here: the
        // report then starts at the call of terminate, not inside the hand-over.
        try {
            throw runtime::Exception(L"The program called terminate without an exception");
        } catch (...) {
            e = std::current_exception();
        }
    }
    Deliver(std::move(e));
    std::abort();
}

// Without it, 64-bit Windows may swallow an exception that crosses a kernel
// callback; only some versions of kernel32 export it.
void StopSwallowingCallbackExceptions() {
    using SetPolicy = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    auto set = kernel ? reinterpret_cast<SetPolicy>(
                            reinterpret_cast<void*>(::GetProcAddress(kernel, "SetProcessUserModeExceptionPolicy")))
                      : nullptr;
    if (set) set(1 /* PROCESS_CALLBACK_FILTER_ENABLED */);
}

}  // namespace

LastChance::LastChance() {
    StopSwallowingCallbackExceptions();
    previousFilter_ = ::SetUnhandledExceptionFilter(&Filter);
    previousTerminate_ = std::set_terminate(&Terminate);
}

LastChance::~LastChance() {
    std::set_terminate(previousTerminate_);
    ::SetUnhandledExceptionFilter(previousFilter_);
}

}  // namespace crashrep
