/*
 * Builds a bug report in two stages: the header on the caller's thread, the sections on a thread
 * of their own. That thread plans the sections, captures the stacks of the live threads, then
 * makes the sections in turn and stores them under the lock, so a caller can take a snapshot of a
 * half-made report. State holds what both threads share. Its event `complete` is set when no more
 * sections will come, and the destructor waits for the thread, which uses State to its end.
 */
#include "report_builder.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <stdexcept>

#include "crashrep/report_text.h"
#include "disassembly.h"
#include "header_fields.h"
#include "machine_state.h"
#include "program/program_symbols.h"
#include "report_environment.h"
#include "report_format.h"
#include "reporter_threads.h"
#include "runtime/exceptions.h"
#include "runtime/fault_guard.h"
#include "symbolizer.h"
#include "system_lists.h"
#include "thread_stacks.h"
#include "win32/handles.h"

namespace crashrep {
namespace {

using report::ThreadStack;

enum class SectionKind { RaisingThread, LiveThread, Modules, Processes, Hardware, Registers, StackDump, Disassembly };

// `threadId` has a meaning for the two thread kinds only; it stays 0 for the others.
struct PlannedSection {
    std::string name;
    SectionKind kind;
    DWORD threadId = 0;
};

// IsCallStackSection recognises these names by their form, so the two must change together. Thread
// 1234 gives "thread (1234)", or "main thread (1234)" for the main one.
std::string ThreadSectionName(DWORD threadId) {
    return (threadId == MainThreadId() ? "main thread (" : "thread (") + std::to_string(threadId) + ")";
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return t;
}

}  // namespace

struct ReportBuilder::State {
    State(const Settings& s, ExceptionInfo i) : settings(s), info(std::move(i)) {}

    // `settings` and `info` are const, so the section thread reads them without the lock.
    const Settings settings;
    const ExceptionInfo info;
    // Being its sole writer, the section thread may read the plan without the lock; other threads
    // must hold it.
    std::vector<PlannedSection> plan;  // written by the section thread first, under the lock

    mutable std::mutex lock;  // guards what follows
    BugReport report;
    std::vector<Timing> timings;
    std::function<void()> onChange;
    // Zero until StartHeader has run, which uses it as the mark that its work is done.
    LARGE_INTEGER started{};

    // Manual-reset: once set it stays set, so later waits and polls succeed too.
    win32::unique_handle_t complete{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    win32::unique_handle_t thread;

    std::vector<PlannedSection> Plan() const;
    void BuildSections();
    std::string Make(const PlannedSection& section, report::Symbolizer& symbolizer,
                     const std::vector<ThreadStack>& stacks) const;
    // Calls a copy of the callback after releasing the lock. A callback that takes a Snapshot
    // locks the same mutex and would otherwise deadlock. One that is replaced meanwhile may still
    // be called once more.
    void Notify() {
        std::function<void()> notify;
        {
            const std::lock_guard hold(lock);
            notify = onChange;
        }
        if (notify) notify();
    }
    static DWORD WINAPI Run(void* state);
};

// The order here is the order in which the sections are made. Without a raise the main thread is
// planned even when ListThreads is off.
std::vector<PlannedSection> ReportBuilder::State::Plan() const {
    std::vector<PlannedSection> plan;
    const bool listThreads = settings.Boolean("ListThreads");
    const DWORD raising = info.RaisingThread(), main = MainThreadId();
    if (info.raise) plan.push_back({ThreadSectionName(raising), SectionKind::RaisingThread, raising});
    if (listThreads || !info.raise) {
        const std::vector<DWORD> ids = report::ProcessThreadIds();
        // The raising thread already has a section made from the frames saved at the raise; its
        // live stack would be a second one under the same name.
        auto listed = [&](DWORD id) { return info.raise && id == raising; };
        // The main thread first, then the others as the system lists them.
        if (std::find(ids.begin(), ids.end(), main) != ids.end() && !listed(main) && !IsCrashReporterThread(main))
            plan.push_back({ThreadSectionName(main), SectionKind::LiveThread, main});
        if (listThreads)
            for (DWORD id : ids)
                if (id != main && !listed(id) && !IsCrashReporterThread(id))
                    plan.push_back({ThreadSectionName(id), SectionKind::LiveThread, id});
    }
    const std::string& plugins = settings.Text("Plugins");
    // Splits the setting at '|'. When no bar is left, find gives npos and min turns it into the
    // text's end. For "modules|hardware" `at` is 0, then 8, then 17, which is past the size of 16
    // and ends the loop. Unknown and empty names add nothing.
    for (std::size_t at = 0; at <= plugins.size();) {
        const std::size_t bar = std::min(plugins.find('|', at), plugins.size());
        const std::string_view name = std::string_view(plugins).substr(at, bar - at);
        if (name == "modules") plan.push_back({"modules", SectionKind::Modules});
        if (name == "processes") plan.push_back({"processes", SectionKind::Processes});
        if (name == "hardware") plan.push_back({"hardware", SectionKind::Hardware});
        at = bar + 1;
    }
    // Make dereferences the raise point for these kinds without a test and relies on this
    // condition.
    if (info.raise) {
        if (settings.Boolean("CpuRegs")) plan.push_back({"cpu registers", SectionKind::Registers});
        if (settings.Boolean("StackDump") && info.raise->stackSize > 0)
            plan.push_back({"stack dump", SectionKind::StackDump});
        if (settings.Boolean("ShowDisAsm") && info.raise->address)
            plan.push_back({"disassembling", SectionKind::Disassembly});
    }
    return plan;
}

std::string ReportBuilder::State::Make(const PlannedSection& section, report::Symbolizer& symbolizer,
                                       const std::vector<ThreadStack>& stacks) const {
    const StackLineOptions lines{report::kAddressDigits, settings.Boolean("ShowRelAddrs"),
                                 settings.Boolean("ShowRelLines")};
    const runtime::RaisePoint* raise = info.raise.get();
    switch (section.kind) {
        case SectionKind::RaisingThread:
            // A language exception's first frame is its throw's return address.
            return report::FormatCallStack({raise->frames, static_cast<std::size_t>(raise->frameCount)},
                                           raise->code == 0, symbolizer, lines);
        case SectionKind::LiveThread: {
            const auto stack = std::find_if(stacks.begin(), stacks.end(),
                                            [&](const ThreadStack& s) { return s.threadId == section.threadId; });
            if (stack == stacks.end() || !stack->captured) return "the thread has ended";
            // The first frame is taken as the place where the thread stood, not as a return
            // address, hence the false.
            return report::FormatCallStack({stack->frames.data(), static_cast<std::size_t>(stack->frameCount)}, false,
                                           symbolizer, lines);
        }
        case SectionKind::Modules: return report::ModuleList();
        case SectionKind::Processes: return report::ProcessList();
        case SectionKind::Hardware: return report::HardwareList();
        case SectionKind::Registers: return report::CpuRegisters(raise->context);
        case SectionKind::StackDump: return report::StackDump(raise->stackAddress, {raise->stack, raise->stackSize});
        case SectionKind::Disassembly:
            return report::Disassembly(raise->address, raise->code == 0, settings.Integer("LimitDisAsm"), symbolizer);
    }
    return {};
}

void ReportBuilder::State::BuildSections() {
    report::Symbolizer symbolizer(report::Environment().program, ProgramSymbols());
    // Every thread is walked before any section is written, so the stacks are
    // those of one moment, as close to the raise as can be.
    std::vector<ThreadStack> stacks;
    // Only the ids are set here; Make later finds a thread's stack by its id.
    for (const PlannedSection& s : plan)
        if (s.kind == SectionKind::LiveThread) stacks.emplace_back().threadId = s.threadId;
    report::CaptureThreadStacks(stacks);

    // A body is made without the lock and only stored under it, so a slow section does not hold up
    // a Snapshot.
    for (const PlannedSection& section : plan) {
        const LARGE_INTEGER begun = Now();
        std::string body;
        // A fault while a section is made costs that section, never the report.
        try {
            runtime::FaultGuarded([&] { body = Make(section, symbolizer, stacks); });
        } catch (const std::exception& e) {
            body = std::string("this section could not be made: ") + e.what();
        } catch (...) {
            body = "this section could not be made";
        }
        // Some makers return an empty text on failure, as HardwareList does without a device set;
        // a blank body becomes "(none)".
        if (body.find_first_not_of(" \t\r\n") == std::string::npos) body = "(none)";
        {
            const std::lock_guard hold(lock);
            report.SetSection(section.name, body);
            timings.push_back({section.name, Milliseconds(begun, Now())});
        }
        Notify();
    }
}

DWORD WINAPI ReportBuilder::State::Run(void* p) {
    auto* state = static_cast<State*>(p);
    const DWORD self = ::GetCurrentThreadId();
    // Must come before Plan, which leaves marked threads out; otherwise the report would list the
    // thread that is writing it.
    MarkCrashReporterThread(self);
    // Planned here, off the caller's thread: listing the threads takes a while under Wine.
    std::vector<PlannedSection> plan = state->Plan();
    {
        const std::lock_guard hold(state->lock);
        // Moved in whole, so PlannedSections sees either no plan or the full one.
        state->plan = std::move(plan);
    }
    state->BuildSections();
    {
        const std::lock_guard hold(state->lock);
        state->timings.push_back({"complete", Milliseconds(state->started, Now())});
    }
    ::SetEvent(state->complete.get());
    UnmarkCrashReporterThread(self);
    // Comes after the event is set, so a callback that asks Complete here gets true.
    state->Notify();
    return 0;
}

ReportBuilder::ReportBuilder(const Settings& settings, ExceptionInfo info)
    : state_(std::make_unique<State>(settings, std::move(info))) {
    // Covers a program that did not prepare at start-up; after the first time the call does
    // nothing.
    PrepareReportBuilding();
}

ReportBuilder::~ReportBuilder() {
    // The thread holds a bare pointer to State, which must outlive it. The callback runs on that
    // thread, so it must not destroy the builder: the thread would wait for itself.
    if (state_->thread) ::WaitForSingleObject(state_->thread.get(), INFINITE);
}

void ReportBuilder::Start() {
    StartHeader();
    StartSections();
}

void ReportBuilder::StartHeader() {
    const LARGE_INTEGER begun = Now();
    report::Symbolizer symbolizer(report::Environment().program, ProgramSymbols());
    const std::lock_guard hold(state_->lock);
    // A second call, such as the one from StartSections after Start, leaves here and keeps the
    // first header and start time.
    if (state_->started.QuadPart) return;
    state_->started = begun;
    // Made under the lock, so a snapshot holds either none of these fields or all of them.
    report::AddHeaderFields(state_->report, state_->info, symbolizer);
    state_->timings.push_back({"header", Milliseconds(begun, Now())});
}

void ReportBuilder::StartSections() {
    StartHeader();
    // A thread handle means the sections are under way or done; a set event without one means the
    // thread could not be created. Neither case starts again.
    if (state_->thread || ::WaitForSingleObject(state_->complete.get(), 0) == WAIT_OBJECT_0) return;
    DWORD id = 0;
    state_->thread.reset(::CreateThread(nullptr, 0, &State::Run, state_.get(), 0, &id));
    if (!state_->thread) ::SetEvent(state_->complete.get());  // no sections, but never a wait without end
}

const ExceptionInfo& ReportBuilder::Info() const { return state_->info; }

// Returns a copy, which the caller can read while sections are still being added.
BugReport ReportBuilder::Snapshot() const {
    const std::lock_guard hold(state_->lock);
    return state_->report;
}

// Empty until the section thread has made its plan.
std::vector<std::string> ReportBuilder::PlannedSections() const {
    const std::lock_guard hold(state_->lock);
    std::vector<std::string> names;
    for (const PlannedSection& s : state_->plan) names.push_back(s.name);
    return names;
}

bool ReportBuilder::Complete() const { return ::WaitForSingleObject(state_->complete.get(), 0) == WAIT_OBJECT_0; }

bool ReportBuilder::WaitComplete(DWORD timeoutMs) const {
    return ::WaitForSingleObject(state_->complete.get(), timeoutMs) == WAIT_OBJECT_0;
}

// The callback runs on the section thread, after each section and once more at the end. SetField
// and SetSection do not call it.
void ReportBuilder::SetOnChange(std::function<void()> notify) {
    const std::lock_guard hold(state_->lock);
    state_->onChange = std::move(notify);
}

void ReportBuilder::SetField(std::string_view name, std::string_view value) {
    const std::lock_guard hold(state_->lock);
    state_->report.SetField(name, value);
}

void ReportBuilder::SetSection(std::string_view name, std::string_view body) {
    const std::lock_guard hold(state_->lock);
    state_->report.SetSection(name, body);
}

std::string ReportBuilder::Text() const { return ReportText(Snapshot()); }

std::vector<ReportBuilder::Timing> ReportBuilder::Timings() const {
    const std::lock_guard hold(state_->lock);
    return state_->timings;
}

bool IsCallStackSection(std::string_view name) {
    for (const std::string_view lead : {std::string_view("main thread ("), std::string_view("thread (")}) {
        if (!name.starts_with(lead) || !name.ends_with(")")) continue;
        // The closing bracket has been checked, and neither lead ends in one, so the name is
        // longer than the lead and the length cannot wrap below zero.
        const std::string_view digits = name.substr(lead.size(), name.size() - lead.size() - 1);
        DWORD id = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // The number must fill the brackets: "thread (12a)" stops at the 'a' and is refused, as
        // are empty brackets and a number too large for a DWORD.
        if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) return true;
    }
    return false;
}

// Does the slow one-time work ahead, so that a later report finds the environment, the
// disassembler and the symbol table ready. Callers that arrive during the first run wait for it to
// finish.
void PrepareReportBuilding() {
    static std::once_flag once;
    std::call_once(once, [] {
        report::Environment();
        report::OpenDisassembler();
        ProgramSymbols();
    });
}

}  // namespace crashrep
