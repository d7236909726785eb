// The program's one export: an outside tool may start it in the running
// process as a remote thread (CreateRemoteThread on its address). It writes a
// report of the process, with the call stacks of all threads and no exception,
// as the bug-report file. The program never calls it.
#include <windows.h>

#include "bug_report_file.h"
#include "crash_reporter_state.h"
#include "report/report_builder.h"
#include "report/reporter_threads.h"

extern "C" __declspec(dllexport) DWORD WINAPI crashRepTraceProcess(void*) {
    const crashrep::Settings* settings = crashrep::ActiveSettings();
    if (!settings) return 1;
    // This thread is the tool's errand, not one of the program's.
    crashrep::MarkCrashReporterThread(::GetCurrentThreadId());
    crashrep::ExceptionInfo info;
    info.threadId = ::GetCurrentThreadId();
    ::GetLocalTime(&info.time);
    crashrep::ReportBuilder report(*settings, std::move(info));
    report.Start();
    report.WaitComplete(INFINITE);
    const bool saved = crashrep::SaveBugReport(crashrep::BugReportFilePath(*settings), report.Text());
    crashrep::UnmarkCrashReporterThread(::GetCurrentThreadId());
    return saved ? 0 : 1;
}
