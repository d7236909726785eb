#include "exception_handling.h"

#include <memory>

#include "box/exception_box.h"
#include "bug_report_file.h"
#include "crashrep/placeholders.h"
#include "process_end.h"
#include "program_paths.h"
#include "report/report_builder.h"
#include "working_folder.h"

namespace crashrep {
namespace {

// The module in which the exception occurred, by its address.
std::string ModuleOf(const ExceptionInfo& info) {
    HMODULE module = nullptr;
    if (info.raise && ::GetModuleHandleExW(
                          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(info.raise->address), &module)) {
        wchar_t path[MAX_PATH] = {};
        if (::GetModuleFileNameW(module, path, MAX_PATH)) return ToAnsi(path);
    }
    return ToAnsi(ProgramPath());
}

BoxChoice Show(const CrashReporterSetup& setup, const ExceptionRule& rule, const ExceptionInfo& info,
               ReportBuilder& report) {
    const Settings& s = setup.settings;
    PlaceholderValues values{ToAnsi(ProgramPath()), ModuleOf(info), info.message, {}};
    if (s.Text("ExceptMsg").find("%bugReport%") != std::string::npos) {
        report.WaitComplete(INFINITE);
        values.bugReport = report.Text();
    }
    const BoxRequest request{s,
                             FromAnsi(ExpandPlaceholders(s.Text("TitleBar"), values)),
                             FromAnsi(ExpandPlaceholders(s.Text("ExceptMsg"), values)),
                             FromAnsi(info.message),
                             info.canContinue,
                             /*playSound=*/true,
                             report,
                             {},
                             {},
                             {}};
    switch (rule.show) {
    case ShowConfig::Nothing: return info.canContinue ? BoxChoice::Continue : BoxChoice::Close;
    case ShowConfig::ShortBoxOk: return RunShortBox(request, false);
    case ShowConfig::ShortBoxDetails: return RunShortBox(request, true);
    case ShowConfig::FullBox: case ShowConfig::Assistant: break;
    }
    return RunExceptionBox(request);
}

}  // namespace

void HandleException(const CrashReporterSetup& setup, ExceptionCase exception) {
    const Settings& s = setup.settings;
    RemoveTreeWithoutFollowingLinks(setup.workingFolder);
    const ExceptionRule& rule = exception.rule;
    auto report = std::make_unique<ReportBuilder>(s, std::move(exception.info));
    if (!rule.noBugRep) report->Start();

    const BoxChoice choice = Show(setup, rule, report->Info(), *report);

    // Once the user has dealt with the box; a sent report is not saved.
    const bool sent = false;
    if (!rule.noBugRep && s.Boolean("AutoSave") && !(s.Boolean("AutoSaveIfNotSent") && sent)) {
        WaitWithPleaseWaitWindow(s, [&] { return report->Complete(); });
        SaveBugReport(BugReportFilePath(s), report->Text());
    }
    switch (choice) {
    case BoxChoice::Restart: RestartProgram();
    case BoxChoice::Close: CloseProgram();
    case BoxChoice::Continue: return;
    }
}

}  // namespace crashrep
