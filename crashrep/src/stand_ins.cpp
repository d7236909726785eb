// Temporary stand-ins for the crash reporter's parts still being written.
#include <windows.h>

#include <mutex>

#include "box/exception_box.h"
#include "crashrep/report_text.h"
#include "program/file_check.h"
#include "program/program_symbols.h"
#include "report/report_builder.h"

namespace crashrep {

// State behind the builder's public methods. The settings are held by reference, so the caller's
// object must outlive the builder; the exception info is moved in and owned here. The lock guards
// only the report, and is mutable so that the const readers can take it.
struct ReportBuilder::State {
    const Settings& settings;
    ExceptionInfo info;
    mutable std::mutex lock;
    BugReport report;
};
ReportBuilder::ReportBuilder(const Settings& s, ExceptionInfo info) : state_(new State{s, std::move(info), {}, {}}) {}
ReportBuilder::~ReportBuilder() = default;
// Writes into the report directly: going through the builder's own SetField would take the same
// non-recursive mutex a second time.
void ReportBuilder::Start() {
    std::lock_guard g(state_->lock);
    state_->report.SetField("exception class", state_->info.className);
    state_->report.SetField("exception message", state_->info.message);
}
// Needs no lock, because the info is not changed after construction.
const ExceptionInfo& ReportBuilder::Info() const { return state_->info; }
// The copy is made before the guard is released, so the caller gets a consistent report that later
// changes do not touch.
BugReport ReportBuilder::Snapshot() const { std::lock_guard g(state_->lock); return state_->report; }
std::vector<std::string> ReportBuilder::PlannedSections() const { return {}; }
bool ReportBuilder::Complete() const { return true; }
bool ReportBuilder::WaitComplete(DWORD) const { return true; }
void ReportBuilder::SetOnChange(std::function<void()>) {}
void ReportBuilder::SetField(std::string_view n, std::string_view v) { std::lock_guard g(state_->lock); state_->report.SetField(n, v); }
void ReportBuilder::SetSection(std::string_view n, std::string_view v) { std::lock_guard g(state_->lock); state_->report.SetSection(n, v); }
std::string ReportBuilder::Text() const { std::lock_guard g(state_->lock); return ReportText(state_->report); }
bool IsCallStackSection(std::string_view) { return false; }
void PrepareReportBuilding() {}

// With canContinue, Yes and Cancel continue and No restarts. Without it, Retry restarts and Cancel
// closes. A failed MessageBoxW returns 0, which matches no button and ends as Close in both cases.
BoxChoice RunExceptionBox(const BoxRequest& r) {
    const int answer = ::MessageBoxW(nullptr, r.text.c_str(), r.caption.c_str(),
                                     (r.canContinue ? MB_YESNOCANCEL : MB_RETRYCANCEL) | MB_TOPMOST);
    if (answer == IDYES) return BoxChoice::Continue;
    if (answer == IDNO || answer == IDRETRY) return BoxChoice::Restart;
    return r.canContinue && answer == IDCANCEL ? BoxChoice::Continue : BoxChoice::Close;
}
BoxChoice RunShortBox(const BoxRequest& r, bool) { return RunExceptionBox(r); }
void WaitWithPleaseWaitWindow(const Settings&, const std::function<bool()>&) {}

const SymbolTable* ProgramSymbols() { return nullptr; }
FileCheck CheckProgramFile(const std::wstring&) { return FileCheck::NotStamped; }

}  // namespace crashrep
