// From a raise to the complete bug report: a fault under the guard, its facts,
// then every section (all threads symbolised from the program's own table,
// the lists, the registers, the stack dump and the disassembly). Median of a
// few runs, with three further threads waiting, as a program's would.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "crashrep/crash_reporter.h"
#include "crash_reporter_state.h"
#include "exception_facts.h"
#include "report/report_builder.h"
#include "runtime/fault_guard.h"
#include "runtime/modules.h"

namespace {

using clock_type = std::chrono::steady_clock;

int* volatile g_nowhere = nullptr;
volatile int g_sink = 0;
clock_type::time_point g_raised;

__attribute__((noinline)) void Fault() {
    g_raised = clock_type::now();
    g_sink = *static_cast<volatile int*>(g_nowhere);
}

double Milliseconds(clock_type::time_point from, clock_type::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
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
    HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<std::thread> waiting;
    for (int i = 0; i < 3; ++i) waiting.emplace_back([never] { ::WaitForSingleObject(never, INFINITE); });

    constexpr int kRuns = 9;
    std::vector<double> total, facts;
    for (int run = 0; run < kRuns; ++run) {
        std::exception_ptr caught;
        try {
            runtime::FaultGuarded([] { Fault(); });
        } catch (...) {
            caught = std::current_exception();
        }
        const auto arrived = clock_type::now();
        crashrep::ReportBuilder report(*settings, crashrep::FactsOf(caught, true));
        const auto started = clock_type::now();
        report.Start();
        report.WaitComplete(INFINITE);
        const auto complete = clock_type::now();
        total.push_back(Milliseconds(g_raised, complete));
        facts.push_back(Milliseconds(g_raised, started));
        (void)arrived;
        if (run == 0) {
            std::size_t sections = report.Snapshot().Sections().size();
            std::printf("report: %zu sections, %zu bytes of text\n", sections, report.Text().size());
            if (::GetEnvironmentVariableW(L"TARNWICK_BENCH_SHOW_REPORT", nullptr, 0)) std::fputs(report.Text().c_str(), stdout);
        }
    }
    std::sort(total.begin(), total.end());
    std::sort(facts.begin(), facts.end());
    std::printf("raise to complete report (median of %d): %.1f ms   aim < 300 ms   %s\n", kRuns, total[kRuns / 2],
                total[kRuns / 2] < 300 ? "met" : "MISSED");
    std::printf("  of which raise to the report's start (facts, raise point): %.2f ms\n", facts[kRuns / 2]);
    ::SetEvent(never);
    for (auto& t : waiting) t.join();
    runtime::FinalizeModules();
}
