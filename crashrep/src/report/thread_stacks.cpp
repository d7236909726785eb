#include "thread_stacks.h"

#include <tlhelp32.h>

#include "report_environment.h"
#include "runtime/fault_guard.h"
#include "runtime/raise_point.h"
#include "win32/handles.h"

namespace crashrep::report {
namespace {

// NtQueryInformationThread's ThreadBasicInformation.
struct ThreadBasicInformation {
    LONG exitStatus;
    void* tebBaseAddress;
    void* clientId[2];
    ULONG_PTR affinityMask;
    LONG priority;
    LONG basePriority;
};
constexpr int kThreadBasicInformation = 0;

// The thread's stack from its information block (the block's first part is
// the NT_TIB); failing that, the committed region that holds its stack pointer.
runtime::StackBounds StackOf(QueryThreadFn queryThread, HANDLE thread, std::uintptr_t sp) {
    ThreadBasicInformation basic{};
    NT_TIB tib{};
    SIZE_T read = 0;
    if (queryThread && queryThread(thread, kThreadBasicInformation, &basic, sizeof basic, nullptr) == 0 &&
        ::ReadProcessMemory(::GetCurrentProcess(), basic.tebBaseAddress, &tib, sizeof tib, &read) &&
        read == sizeof tib) {
        const runtime::StackBounds bounds{reinterpret_cast<std::uintptr_t>(tib.StackLimit),
                                          reinterpret_cast<std::uintptr_t>(tib.StackBase)};
        if (bounds.Contains(sp, 0)) return bounds;
    }
    MEMORY_BASIC_INFORMATION m{};
    if (!::VirtualQuery(reinterpret_cast<const void*>(sp), &m, sizeof m) || m.State != MEM_COMMIT) return {};
    return {reinterpret_cast<std::uintptr_t>(m.BaseAddress),
            reinterpret_cast<std::uintptr_t>(m.BaseAddress) + m.RegionSize};
}

// `held` names the thread while it is suspended, so that the caller can let
// it go should a fault end this function early.
void Capture(QueryThreadFn queryThread, ThreadStack& stack, HANDLE& held) {
    win32::unique_handle_t thread(::OpenThread(
        THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, stack.threadId));
    if (!thread || ::SuspendThread(thread.get()) == static_cast<DWORD>(-1)) return;
    held = thread.get();
    // From here to ResumeThread: no allocation, no lock.
    CONTEXT context{};
    context.ContextFlags = CONTEXT_FULL;
    // GetThreadContext also waits until the suspension has taken effect.
    if (::GetThreadContext(thread.get(), &context)) {
        const runtime::StackBounds bounds = StackOf(queryThread, thread.get(), runtime::StackPointerOf(context));
        stack.frameCount = runtime::WalkStack(context, bounds, stack.frames.data(), ThreadStack::kMaxFrames);
        stack.captured = true;
    }
    ::ResumeThread(thread.get());
    held = nullptr;
}

}  // namespace

std::vector<DWORD> ProcessThreadIds() {
    std::vector<DWORD> ids;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    const win32::unique_handle_t owner(snapshot);
    const DWORD self = ::GetCurrentProcessId();
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == self) ids.push_back(entry.th32ThreadID);
    return ids;
}

void CaptureThreadStacks(std::span<ThreadStack> stacks) {
    const DWORD self = ::GetCurrentThreadId();
    const QueryThreadFn queryThread = Environment().queryThread;  // made before any thread is held
    for (ThreadStack& stack : stacks) {
        if (stack.threadId == self) continue;
        HANDLE held = nullptr;
        try {
            runtime::FaultGuarded([&] { Capture(queryThread, stack, held); });
        } catch (...) {
            stack.captured = false;
        }
        if (held) ::ResumeThread(held);
    }
}

std::string FormatCallStack(std::span<const std::uintptr_t> frames, bool firstIsReturnAddress, Symbolizer& symbolizer,
                            const StackLineOptions& options) {
    std::string text;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        text += FormatStackLine(symbolizer.Frame(frames[i], i > 0 || firstIsReturnAddress), options);
        text += '\n';
    }
    return text;
}

}  // namespace crashrep::report
