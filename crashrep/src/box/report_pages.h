// The detailed box's view of the bug report: a tab control over a list of the
// header fields ("general") and a read-only text for the other tabs. It follows
// the report as it grows: Refresh takes a new snapshot.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "box_style.h"
#include "crashrep/bug_report.h"
#include "report_tabs.h"

namespace crashrep::box {

class ReportPages {
public:
    // Child windows of `parent`; the pages lie above the tab control.
    ReportPages(HWND parent, const BoxStyle& style);
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    void Place(const RECT& area);
    void Refresh(BugReport report, const std::vector<std::string>& planned);
    // TCN_SELCHANGE.
    void ShowSelected();
    // Ctrl+Tab and Ctrl+Shift+Tab.
    void SelectNeighbour(bool backwards);

    // The tab control, then the page shown: their place in the Tab order.
    std::vector<HWND> TabStops() const;
    HWND Text() const { return text_; }

private:
    void RebuildTabs(const std::vector<ReportTab>& tabs);
    void FillFields(const BugReport& report);
    void ShowPage();

    HWND tabs_ = nullptr;    // the parent window owns the children
    HWND fields_ = nullptr;
    HWND text_ = nullptr;
    std::vector<ReportTab> shown_;
    std::vector<ReportEntry> fieldsShown_;
    std::wstring textShown_;
    BugReport report_;
};

}  // namespace crashrep::box
