#include "exception_handling.h"

#include <memory>

#include "box/exception_box.h"
#include "bug_report_file.h"
#include "crashrep/placeholders.h"
#include "process_end.h"
#include "program_paths.h"
#include "report/report_builder.h"
#include "send_assistant.h"
#include "sending.h"
#include "setting_texts.h"
#include "working_folder.h"

namespace crashrep {
namespace {

// The module in which the exception occurred, by its address.
std::string ModuleOf(const ExceptionInfo& info) {
    HMODULE module = nullptr;
    if (info.raise && ::GetModuleHandleExW(
                          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(info.raise->address), &module)) {
        if (const std::wstring path = runtime::ModulePath(module); !path.empty()) return ToAnsi(path);
    }
    return ToAnsi(ProgramPath());
}

// One exception from the box to the program's going on or end.
class Handling {
public:
    Handling(const CrashReporterSetup& setup, ExceptionCase exception)
        : setup_(setup),
          exception_(std::move(exception)),
          report_(std::make_shared<ReportBuilder>(setup.settings, exception_.info)),
          sender_(setup.settings, setup.workingFolder) {
        if (!exception_.rule.noBugRep) report_->StartHeader();
    }

    BoxChoice Show() {
        const Settings& s = setup_.settings;
        const ExceptionInfo& info = report_->Info();
        PlaceholderValues values{ToAnsi(ProgramPath()), ModuleOf(info), info.message, {}};
        if (s.Text("ExceptMsg").find("%bugReport%") != std::string::npos) {
            StartSections();
            report_->WaitComplete(INFINITE);
            values.bugReport = report_->Text();
        }
        BoxRequest request{s,
                           ExpandedText(s, "TitleBar", values),
                           ExpandedText(s, "ExceptMsg", values),
                           FromAnsi(info.message),
                           info.canContinue,
                           /*playSound=*/true,
                           *report_,
                           [this](HWND box) { SendFrom(box); },
                           {},
                           {},
                           [this] { StartSections(); }};
        switch (exception_.rule.show) {
        case ShowConfig::Nothing: return info.canContinue ? BoxChoice::Continue : BoxChoice::Close;
        case ShowConfig::ShortBoxOk: return RunShortBox(request, false);
        case ShowConfig::ShortBoxDetails: return RunShortBox(request, true);
        case ShowConfig::FullBox: case ShowConfig::Assistant: break;
        }
        return RunExceptionBox(request);
    }

    // The sections, once the box shows (report_builder.h); at the latest when the box has gone.
    void StartSections() {
        if (!exception_.rule.noBugRep) report_->StartSections();
    }

    // Once the user has dealt with the box; a sent report is not saved, one whose
    // send still runs counts as not sent.
    void SaveAutomatically() {
        const Settings& s = setup_.settings;
        if (exception_.rule.noBugRep || !s.Boolean("AutoSave")) return;
        if (s.Boolean("AutoSaveIfNotSent") && sender_.Sent()) return;
        WaitWithPleaseWaitWindow(s, [&] { return report_->Complete(); });
        SaveBugReport(BugReportFilePath(s), report_->Text());
    }

private:
    // "send bug report": the send assistant first; Cancel there sends nothing.
    void SendFrom(HWND box) {
        if (!RunSendAssistant(setup_.settings, box, exception_, *report_)) return;
        // The mail program's windows must be able to come above it.
        ::SetWindowPos(box, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendJob job{report_, exception_.attachScreenshot ? exception_.screenshot : std::nullopt,
                    ModuleOf(report_->Info())};
        sender_.Start(std::move(job));
    }

    const CrashReporterSetup& setup_;
    ExceptionCase exception_;
    std::shared_ptr<ReportBuilder> report_;
    Sender sender_;
};

}  // namespace

void PrepareHandling(const CrashReporterSetup& setup) {
    const Settings& s = setup.settings;
    // Never started: the box only holds on to it for its detailed form.
    ReportBuilder report(s, ExceptionInfo{});
    const PlaceholderValues values = ProgramPlaceholders();
    const BoxRequest request{s, ExpandedText(s, "TitleBar", values), ExpandedText(s, "ExceptMsg", values), {}, true,
                             false, report, {}, {}, {}, {}};
    PrepareExceptionBox(request);
}

void HandleException(const CrashReporterSetup& setup, ExceptionCase exception) {
    RemoveTreeWithoutFollowingLinks(setup.workingFolder);
    Handling handling(setup, std::move(exception));
    const BoxChoice choice = handling.Show();
    handling.StartSections();
    handling.SaveAutomatically();
    switch (choice) {
    case BoxChoice::Restart:
        WaitForMostRecentSend();
        RestartProgram();
    case BoxChoice::Close:
        WaitForMostRecentSend();
        CloseProgram();
    case BoxChoice::Continue:
        return;
    }
}

}  // namespace crashrep
