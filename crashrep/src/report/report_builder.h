// Builds one bug report: the header at once, then the sections, in order, on a
// short-lived thread of their own. Readers take snapshots while it works.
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

    const ExceptionInfo& Info() const;
    // A copy of what is there so far.
    BugReport Snapshot() const;
    // The names of the sections the report will hold once complete, in order.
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
