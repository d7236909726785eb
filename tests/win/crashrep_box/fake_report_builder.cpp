// A test-side ReportBuilder (see fake_report.h), linked instead of the real one.
#include <atomic>
#include <mutex>
#include <utility>

#include "crashrep/report_text.h"
#include "fake_report.h"
#include "report/report_builder.h"

namespace crashrep {
namespace {

// Keeps a report in memory and lets the test decide what is in it. A plan set with PlanNextReport
// is copied in by the next constructor; later SetField and SetSection calls go through
// State::Apply, which changes the report and then calls the notice. The plan and the notice flag
// are shared by all builders, while each report belongs to its own.
std::mutex planLock;
test::FakeReportPlan nextPlan;
std::atomic<bool> noticeSet = false;

}  // namespace

void test::PlanNextReport(FakeReportPlan plan) {
    std::lock_guard hold(planLock);
    nextPlan = std::move(plan);
}

bool test::ChangeNoticeSet() { return noticeSet; }

// The lock guards the report, the planned names and the notice. The exception info is set in the
// constructor and only read afterwards, so Info needs no lock.
struct ReportBuilder::State {
    mutable std::mutex lock;
    ExceptionInfo info;
    BugReport report;
    std::vector<std::string> planned;
    std::function<void()> notify;

    // The notice goes out after the lock is released, as a section thread's would.
    template <typename Change>
    void Apply(Change change) {
        // The notice is copied under the lock and called without it: a callback that calls
        // Snapshot takes the same mutex and would otherwise deadlock.
        std::function<void()> call;
        {
            std::lock_guard hold(lock);
            change(report);
            call = notify;
        }
        if (call) call();
    }
};

ReportBuilder::ReportBuilder(const Settings&, ExceptionInfo info) : state_(std::make_unique<State>()) {
    state_->info = std::move(info);
    std::lock_guard hold(planLock);
    // Copies and does not use up the plan, so later builders get it too until another is set.
    for (const auto& f : nextPlan.fields) state_->report.SetField(f.name, f.content);
    for (const auto& s : nextPlan.sections) state_->report.SetSection(s.name, s.content);
    state_->planned = nextPlan.planned;
    noticeSet = false;
}

ReportBuilder::~ReportBuilder() = default;

void ReportBuilder::Start() {}

const ExceptionInfo& ReportBuilder::Info() const { return state_->info; }

BugReport ReportBuilder::Snapshot() const {
    std::lock_guard hold(state_->lock);
    return state_->report;
}

std::vector<std::string> ReportBuilder::PlannedSections() const {
    std::lock_guard hold(state_->lock);
    return state_->planned;
}

// With nothing planned the report is complete at once.
bool ReportBuilder::Complete() const {
    std::lock_guard hold(state_->lock);
    for (const auto& name : state_->planned)
        if (!state_->report.Section(name)) return false;
    return true;
}

bool ReportBuilder::WaitComplete(DWORD timeoutMs) const {
    const DWORD start = ::GetTickCount();
    while (!Complete()) {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32.
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::Sleep(5);
    }
    return true;
}

void ReportBuilder::SetOnChange(std::function<void()> notify) {
    std::lock_guard hold(state_->lock);
    noticeSet = static_cast<bool>(notify);
    state_->notify = std::move(notify);
}

void ReportBuilder::SetField(std::string_view name, std::string_view value) {
    state_->Apply([&](BugReport& r) { r.SetField(name, value); });
}

void ReportBuilder::SetSection(std::string_view name, std::string_view body) {
    state_->Apply([&](BugReport& r) { r.SetSection(name, body); });
}

std::string ReportBuilder::Text() const { return ReportText(Snapshot()); }

bool IsCallStackSection(std::string_view name) { return name.starts_with(test::kCallStackPrefix); }

void PrepareReportBuilding() {}

}  // namespace crashrep
