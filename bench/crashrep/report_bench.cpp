// From a raise to the complete bug report: a fault under the guard, its facts,
// then every section (all threads symbolised from the program's own table,
// the lists, the registers, the stack dump and the disassembly). Median of a
// few runs, with three further threads waiting, as a program's would.
#include <windows.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "crashrep/crash_reporter.h"
#include "crash_reporter_state.h"
#include "exception_facts.h"
#include "figures.h"
#include "report/report_builder.h"
#include "runtime/fault_guard.h"
#include "runtime/modules.h"
#include "win32/handles.h"

namespace {

// The pointer itself is volatile, so the compiler must load it at run time and cannot treat the
// read in Fault as a known null dereference.
int* volatile g_nowhere = nullptr;
volatile int g_sink = 0;
// Stamped directly before the faulting read; both printed medians count from here.
long long g_raised = 0;

__attribute__((noinline)) void Fault() {
    g_raised = bench::Now();
    g_sink = *static_cast<volatile int*>(g_nowhere);
}

const runtime::Module Modules[] = {runtime::RuntimeCoreModule, crashrep::CrashReporterModule};

}  // namespace

int main() {
    runtime::InitializeModules(Modules);
    const crashrep::Settings* settings = crashrep::ActiveSettings();
    if (!settings) {
        std::printf("the crash reporter is not active (no settings resource?)\n");
        return 1;
    }
    // A manual-reset event stays signalled, so one SetEvent at the end releases all three threads.
    // They hold the raw handle, so this owner has to outlive them.
    const win32::unique_handle_t never(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::vector<std::thread> waiting;
    for (int i = 0; i < 3; ++i)
        waiting.emplace_back([event = never.get()] { ::WaitForSingleObject(event, INFINITE); });

    constexpr int kRuns = 9;
    std::vector<double> total, facts;
    for (int run = 0; run < kRuns; ++run) {
        std::exception_ptr caught;
        try {
            runtime::FaultGuarded([] { Fault(); });
        } catch (...) {
            // The exception_ptr keeps the exception alive past the handler, so the facts can be
            // taken outside the catch block.
            caught = std::current_exception();
        }
        const long long arrived = bench::Now();
        // FactsOf runs here, before the second stamp, so the facts figure covers the guard, the
        // catch, the facts and the builder's construction.
        crashrep::ReportBuilder report(*settings, crashrep::FactsOf(caught, true));
        const long long started = bench::Now();
        report.Start();
        report.WaitComplete(INFINITE);
        const long long complete = bench::Now();
        total.push_back(bench::Milliseconds(g_raised, complete));
        // This span is contained in the total above; the two are not to be added.
        facts.push_back(bench::Milliseconds(g_raised, started));
        (void)arrived;
        // Printing comes after the run's last stamp and so stays out of its figures.
        if (run == 0) {
            std::size_t sections = report.Snapshot().Sections().size();
            std::printf("report: %zu sections, %zu bytes of text\n", sections, report.Text().size());
            // With no buffer the call returns the size needed, or 0 if the variable is not set, so
            // setting it to anything prints the report.
            if (::GetEnvironmentVariableW(L"TARNWICK_BENCH_SHOW_REPORT", nullptr, 0)) std::fputs(report.Text().c_str(), stdout);
        }
    }
    const double totalMedian = bench::Median(total);
    std::printf("raise to complete report (median of %d): %.1f ms   aim < 300 ms   %s\n", kRuns, totalMedian,
                totalMedian < 300 ? "met" : "MISSED");
    std::printf("  of which raise to the report's start (facts, raise point): %.2f ms\n", bench::Median(facts));
    ::SetEvent(never.get());
    // Destroying a thread that is still joinable ends the program, so each is joined once the
    // event has let it go.
    for (auto& t : waiting) t.join();
    runtime::FinalizeModules();
}
