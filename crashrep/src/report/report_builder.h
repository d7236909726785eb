// Builds one bug report: the header at once, then the sections, in order, on a
// short-lived thread of their own. Readers take snapshots while it works.
//
// The sections: the call stacks ("main thread (TID)", "thread (TID)"): first
// the raising thread's as at the raise, then the main thread's, then every
// other thread's but the crash reporter's own (ListThreads; reporter_threads.h);
// then the Plugins sections that it knows ("modules", "processes",
// "hardware"), in their order there; then, when there is a raise point,
// "cpu registers" (CpuRegs), "stack dump" (StackDump) and "disassembling"
// (ShowDisAsm, cut by LimitDisAsm). Without a raise point (a trace of the
// process) the call stacks are the main thread's and the others'.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crashrep/bug_report.h"
#include "crashrep/settings.h"
#include "exception_info.h"

namespace crashrep {

class ReportBuilder {
public:
    ReportBuilder(const Settings& settings, ExceptionInfo info);
    // Waits for the section thread.
    ~ReportBuilder();
    ReportBuilder(const ReportBuilder&) = delete;
    ReportBuilder& operator=(const ReportBuilder&) = delete;

    // Makes the header fields now, then starts the section thread.
    void Start();
    // The same in two steps: the header now, the sections when the caller is
    // ready for them (the crash path, once its box shows: under Wine the
    // section thread's work slows the showing of a window down several times).
    // StartSections makes the header first when it is not there yet; neither
    // does anything a second time.
    void StartHeader();
    void StartSections();

    const ExceptionInfo& Info() const;
    // A copy of what is there so far.
    BugReport Snapshot() const;
    // The names of the sections the report will hold once complete, in order;
    // none before the sections have started.
    std::vector<std::string> PlannedSections() const;
    bool Complete() const;
    // True once complete; false when `timeoutMs` passed first.
    bool WaitComplete(DWORD timeoutMs) const;
    // Called on the section thread after each section it adds, and once complete.
    void SetOnChange(std::function<void()> notify);

    // Entries from elsewhere (the assistant's pages); replace an entry of the same name.
    void SetField(std::string_view name, std::string_view value);
    void SetSection(std::string_view name, std::string_view body);

    // The report's text as it stands (complete once WaitComplete said so).
    std::string Text() const;

    // How long the parts took, for the benchmark: "header" (in Start), then
    // each section in order, then "complete": from Start to the report's end.
    struct Timing {
        std::string name;
        double milliseconds = 0;
    };
    std::vector<Timing> Timings() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Whether a section is one thread's call stack (the box shows them under one tab).
bool IsCallStackSection(std::string_view name);

// Loads what building a report needs (libraries, tables) at start-up, so
// nothing is loaded on the crash path, where a crashed thread may hold the loader lock.
void PrepareReportBuilding();

}  // namespace crashrep
