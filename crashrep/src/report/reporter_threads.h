// The crash reporter's own threads (its exception thread, a report's section
// thread, a send), which a report's thread list leaves out: their stacks tell
// nothing of the program, and suspending them from within could stop the
// reporter itself. Lock-free and allocation-free, so any thread may ask.
#pragma once
#include <windows.h>

namespace crashrep {

// At most 32 threads are marked at once; a further mark is ignored.
void MarkCrashReporterThread(DWORD threadId);
void UnmarkCrashReporterThread(DWORD threadId);
bool IsCrashReporterThread(DWORD threadId);

}  // namespace crashrep
