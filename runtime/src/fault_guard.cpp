#include "runtime/fault_guard.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

#include "runtime/external_exceptions.h"
#include "runtime/raise_point.h"

namespace {

struct Guard {
    // Every register as RunFaultGuarded had them before the call: a fault resumes
    // there with all of them, those its callers keep across the call included.
    // Left unset (it is captured before use): every window message makes a guard.
    CONTEXT resume;
    volatile bool faulted = false;
    Guard* outer = nullptr;
    void* exceptionList = nullptr;  // i686: the frame-handler chain before GuardedCall
    runtime::RaisePoint fault;      // filled by the frame handler, which may not allocate
    CONTEXT scratch;                // its walk's, kept off the little stack it may have
};

// The innermost guard of each thread.
thread_local Guard* t_guard = nullptr;

struct Call {
    void (*fn)(void*);
    void* arg;
    std::exception_ptr error;
};

// No language exception may pass GuardedCall: on i686 its frame handler stays
// registered unless it returns.
void CallCatching(void* p) noexcept {
    auto* call = static_cast<Call*>(p);
    try {
        call->fn(call->arg);
    } catch (...) {
        call->error = std::current_exception();
    }
}

// libgcc's own exception codes on x86_64: a throw, an unwind, a forced unwind.
bool IsLanguageException(DWORD code) { return (code & 0xFCFFFFFFu) == 0x20474343u && (code >> 24) <= 0x22; }

void RearmStackGuard() {
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    DWORD old = 0;
    ::VirtualProtect(reinterpret_cast<void*>(runtime::CurrentThreadStack().low), info.dwPageSize,
                     PAGE_READWRITE | PAGE_GUARD, &old);
}

}  // namespace

// RtlCaptureContext, declared as what it is here: it returns a second time
// when a fault resumes the captured context.
#ifdef _WIN64
extern "C" __attribute__((returns_twice)) void CaptureResumeContext(CONTEXT* context) __asm__("RtlCaptureContext");
#else
extern "C" __attribute__((returns_twice, stdcall)) void CaptureResumeContext(CONTEXT* context) __asm__(
    "_RtlCaptureContext@4");
#endif

// Records the fault into the guard's own memory and resumes the thread where
// the guard captured its registers. After a stack overflow only a few pages
// remain, so it allocates nothing and keeps large things off the stack.
bool TakeFault(const EXCEPTION_RECORD& record, CONTEXT* context) {
    Guard* guard = t_guard;
    if (!guard) return false;
    runtime::RaisePoint& fault = guard->fault;
    runtime::RecordRaisePoint(fault, *context, runtime::CurrentThreadStack(), guard->scratch);
    fault.code = record.ExceptionCode;
    fault.address = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress);
    fault.faultInfo[0] = record.NumberParameters > 0 ? record.ExceptionInformation[0] : 0;
    fault.faultInfo[1] = record.NumberParameters > 1 ? record.ExceptionInformation[1] : 0;
    guard->faulted = true;
    std::memcpy(context, &guard->resume, sizeof guard->resume);
    return true;
}

// A stack overflow is taken before the frame handlers are asked: walking the
// frames to them needs more stack than the one page the system leaves.
LONG CALLBACK StackOverflowHandler(EXCEPTION_POINTERS* pointers) {
    if (pointers->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW) return EXCEPTION_CONTINUE_SEARCH;
    return TakeFault(*pointers->ExceptionRecord, pointers->ContextRecord) ? EXCEPTION_CONTINUE_EXECUTION
                                                                          : EXCEPTION_CONTINUE_SEARCH;
}

void EnsureStackOverflowHandler() {
    static void* const installed = ::AddVectoredExceptionHandler(1, &StackOverflowHandler);
    (void)installed;
}

extern "C" {

void GuardedCall(void (*fn)(void*), void* arg);

// The handler of GuardedCall's frame, for an exception that the frames inside
// the guard left unhandled.
__attribute__((used)) EXCEPTION_DISPOSITION TarnwickFaultHandler(EXCEPTION_RECORD* record, void*, CONTEXT* context,
                                                                  void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
    if (IsLanguageException(record->ExceptionCode) || (record->ExceptionFlags & EXCEPTION_NONCONTINUABLE))
        return ExceptionContinueSearch;
    return TakeFault(*record, context) ? ExceptionContinueExecution : ExceptionContinueSearch;
}

}  // extern "C"

// GuardedCall(fn, arg): calls fn(arg) with TarnwickFaultHandler as the handler of its frame.
#ifdef _WIN64
asm(".globl GuardedCall\n"
    ".def GuardedCall; .scl 2; .type 32; .endef\n"
    ".seh_proc GuardedCall\n"
    "GuardedCall:\n"
    "  push %rbp\n"
    "  .seh_pushreg %rbp\n"
    "  mov %rsp, %rbp\n"
    "  .seh_setframe %rbp, 0\n"
    "  sub $32, %rsp\n"
    "  .seh_stackalloc 32\n"
    "  .seh_handler TarnwickFaultHandler, @except\n"
    "  .seh_endprologue\n"
    "  mov %rcx, %rax\n"
    "  mov %rdx, %rcx\n"
    "  call *%rax\n"
    "  nop\n"
    "  add $32, %rsp\n"
    "  pop %rbp\n"
    "  ret\n"
    ".seh_endproc\n");
#else
asm(".globl _GuardedCall\n"
    ".def _GuardedCall; .scl 2; .type 32; .endef\n"
    "_GuardedCall:\n"
    "  .cfi_startproc\n"
    "  push %ebp\n"
    "  .cfi_def_cfa_offset 8\n"
    "  .cfi_offset %ebp, -8\n"
    "  mov %esp, %ebp\n"
    "  .cfi_def_cfa_register %ebp\n"
    "  push $_TarnwickFaultHandler\n"
    "  push %fs:0\n"
    "  mov %esp, %fs:0\n"
    "  push 12(%ebp)\n"
    "  call *8(%ebp)\n"
    "  add $4, %esp\n"
    "  pop %fs:0\n"
    "  add $4, %esp\n"
    "  pop %ebp\n"
    "  .cfi_def_cfa %esp, 4\n"
    "  ret\n"
    "  .cfi_endproc\n");
#endif

namespace runtime {

void RunFaultGuarded(void (*fn)(void*), void* arg) {
    EnsureStackOverflowHandler();
    Guard guard;
    Call call{fn, arg, nullptr};
    guard.outer = t_guard;
#ifndef _WIN64
    guard.exceptionList = runtime::CurrentThreadInformation()->ExceptionList;
#endif
    CaptureResumeContext(&guard.resume);
    if (!guard.faulted) {
        t_guard = &guard;
        GuardedCall(&CallCatching, &call);
        t_guard = guard.outer;
        if (call.error) std::rethrow_exception(call.error);
        return;
    }
    // Resumed after a fault: fn's frames are abandoned as they stood.
    t_guard = guard.outer;
#ifndef _WIN64
    runtime::CurrentThreadInformation()->ExceptionList =
        static_cast<EXCEPTION_REGISTRATION_RECORD*>(guard.exceptionList);
#endif
    if (guard.fault.code == EXCEPTION_STACK_OVERFLOW) RearmStackGuard();
    std::rethrow_exception(ExternalExceptionFor(std::make_shared<RaisePoint>(guard.fault)));
}

}  // namespace runtime
