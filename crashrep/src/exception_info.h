// What the crash reporter knows of one exception when it arrives.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/raise_point.h"

namespace crashrep {

struct ExceptionInfo {
    // None for a report without an exception (an outside tool's trace of the process).
    std::shared_ptr<const runtime::RaisePoint> raise;
    std::string className;              // 8-bit text in the system code page, as the report holds it
    std::string message;
    std::optional<std::uint32_t> statusCode;  // the system's status behind it, when there is one
    DWORD threadId = 0;                 // the raising thread
    bool mainThread = false;
    bool canContinue = true;
    SYSTEMTIME time{};                  // local time of the arrival

    // The raising thread, from the raise point when the arrival did not say; 0 for none.
    DWORD RaisingThread() const { return threadId ? threadId : raise ? raise->threadId : 0; }
};

// The thread that ran the module initialisations (the program's main thread).
DWORD MainThreadId();

}  // namespace crashrep
