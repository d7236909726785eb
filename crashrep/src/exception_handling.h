// What the exception thread does with one exception: the class filter, the
// report, the box, the automatic save, then continue, restart or close.
#pragma once
#include <string>

#include "crashrep/settings.h"
#include "exception_case.h"

namespace crashrep {

struct CrashReporterSetup {
    const Settings& settings;
    std::wstring workingFolder;
};

// Returns when the program goes on; ends the process after restart or close.
void HandleException(const CrashReporterSetup& setup, ExceptionCase exception);

// On the exception thread, before any exception: pays the first box's one-time
// costs (exception_box.h) with a box of no exception, never shown.
void PrepareHandling(const CrashReporterSetup& setup);

}  // namespace crashrep
