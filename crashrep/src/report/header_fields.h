// The report's header: the facts of the program, the machine and the
// exception, made at once when a report starts.
#pragma once
#include "crashrep/bug_report.h"
#include "exception_info.h"
#include "symbolizer.h"

namespace crashrep::report {

// "date/time", "computer name", "user name", "operating system", "executable",
// "version", "process id", "thread id", "up time", and with an exception its
// "exception class", "exception message", "exception number" (its status, when
// it has one), "exception address" (address, module and function) and
// "callstack crc" (over the raising thread's frames, module-relative).
void AddHeaderFields(BugReport& report, const ExceptionInfo& info, Symbolizer& symbolizer);

}  // namespace crashrep::report
