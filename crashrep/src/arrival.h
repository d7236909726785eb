// An exception's arrival on the thread that raised it: the mouse capture is
// cancelled, the exception goes to the exception thread, and the raising thread
// waits for the user's decision; the main thread dispatches its messages
// meanwhile, so its windows keep painting and working.
#pragma once
#include <exception>

#include "exception_handling.h"
#include "exception_thread.h"

namespace crashrep {

class Arrival {
public:
    Arrival(const CrashReporterSetup& setup, ExceptionThread& thread) : setup_(setup), thread_(thread) {}
    // The exception hook: returns when the program goes on.
    void operator()(std::exception_ptr e, bool canContinue) const;

private:
    const CrashReporterSetup& setup_;
    ExceptionThread& thread_;
};

}  // namespace crashrep
