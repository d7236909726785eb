/*
 * Shows a growing bug report as tabs over two shared pages, a list for the header fields and a
 * text control for the rest. Refresh stores the new snapshot, rebuilds the tabs or the list only
 * where they differ from what was shown last, and ends in ShowPage, which fills and reveals the
 * page of the selected tab. The shown_, fieldsShown_ and textShown_ copies mirror what the
 * controls hold, so whoever changes a control must change its copy as well. The controls start
 * without a size and get their places from Place.
 */
#include "report_pages.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "box_text.h"

namespace crashrep::box {
namespace {

// Returns null when the window cannot be created. The size is zero and, unless style holds
// WS_VISIBLE, the window is hidden; the two pages rely on that until ShowPage picks one.
HWND Child(HWND parent, const wchar_t* cls, DWORD style, DWORD exStyle, HFONT font) {
    const HWND w = ::CreateWindowExW(exStyle, cls, L"", WS_CHILD | style, 0, 0, 0, 0, parent, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    if (w) ::SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return w;
}

void AddColumn(HWND list, int index, const wchar_t* title) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    // The structure wants a writable pointer, but inserting a column only reads the text.
    column.pszText = const_cast<wchar_t*>(title);
    column.cx = 100;
    column.iSubItem = index;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

// A list row holds one line: a value's further lines follow its first one.
std::wstring OneLine(const std::string& text) {
    std::wstring line = runtime::FromAnsi(text);
    for (auto& c : line)
        if (c == L'\r' || c == L'\n') c = L' ';
    // Runs of spaces shrink to one, so "a", CR, LF, "b" becomes "a b" and not "a  b". Runs that
    // were in the value already shrink as well.
    line.erase(std::unique(line.begin(), line.end(), [](wchar_t a, wchar_t b) { return a == L' ' && b == L' '; }),
               line.end());
    return line;
}

// Column 0 inserts the row and the other columns only set text in it, so column 0 has to be set
// first.
void SetItem(HWND list, int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

ReportPages::ReportPages(HWND parent, const BoxStyle& style) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    // Made before the tab control, the pages lie above it, which clips its
    // painting to what they leave free.
    fields_ = Child(parent, WC_LISTVIEWW,
                    WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                    WS_EX_CLIENTEDGE, style.ButtonFont());
    text_ = Child(parent, L"EDIT",
                  WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                      ES_NOHIDESEL,
                  WS_EX_CLIENTEDGE, style.FixedFont());
    tabs_ = Child(parent, WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, style.ButtonFont());
    if (fields_) {
        ::SendMessageW(fields_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        AddColumn(fields_, 0, L"description");
        AddColumn(fields_, 1, L"value");
    }
    if (text_) ::SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
}

// IsWindowVisible looks at the parents too: while the box itself is hidden, only the tab control
// is returned.
std::vector<HWND> ReportPages::TabStops() const {
    std::vector<HWND> stops{tabs_};
    for (HWND page : {fields_, text_})
        if (page && ::IsWindowVisible(page)) stops.push_back(page);
    return stops;
}

void ReportPages::Place(const RECT& area) {
    ::SetWindowPos(tabs_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // TCM_ADJUSTRECT with FALSE turns the tab control's rectangle into the area left for a page
    // inside it.
    RECT page = area;
    ::SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    for (HWND w : {fields_, text_})
        ::SetWindowPos(w, nullptr, page.left, page.top, page.right - page.left, page.bottom - page.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    // The description column fits its longest entry; the value takes the rest.
    ::SendMessageW(fields_, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
    RECT list{};
    ::GetClientRect(fields_, &list);
    // In a list 500 wide with a first column of 140, the value column gets 360. It never gets less
    // than 60, and the list then scrolls sideways.
    const int first = static_cast<int>(::SendMessageW(fields_, LVM_GETCOLUMNWIDTH, 0, 0));
    ::SendMessageW(fields_, LVM_SETCOLUMNWIDTH, 1, std::max(60, static_cast<int>(list.right) - first));
}

// The snapshot is stored first because ShowPage reads report_. Skipping unchanged tabs and fields
// spares the user a lost selection or scroll position each time the report grows.
void ReportPages::Refresh(BugReport report, const std::vector<std::string>& planned) {
    report_ = std::move(report);
    const auto tabs = ReportTabs(report_, planned);
    if (tabs != shown_) RebuildTabs(tabs);
    if (report_.Fields() != fieldsShown_) FillFields(report_);
    ShowPage();
}

void ReportPages::ShowSelected() { ShowPage(); }

// Adding count - 1 steps back without going negative: of 4 tabs, 0 leads to (0 + 3) % 4 = 3.
// TCM_SETCURSEL sends no TCN_SELCHANGE, hence the direct call of ShowPage.
void ReportPages::SelectNeighbour(bool backwards) {
    const int count = static_cast<int>(shown_.size());
    if (count == 0) return;
    const int now = static_cast<int>(::SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
    ::SendMessageW(tabs_, TCM_SETCURSEL, (now + (backwards ? count - 1 : 1)) % count, 0);
    ShowPage();
}

void ReportPages::RebuildTabs(const std::vector<ReportTab>& tabs) {
    const int selected = static_cast<int>(::SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
    // Read before shown_ is replaced, as the index only fits the old tabs. The selection follows
    // the title, since new sections can shift positions; if the title is gone, the first tab is
    // selected.
    const std::string keep = selected >= 0 && selected < static_cast<int>(shown_.size()) ? shown_[selected].title : "";
    shown_ = tabs;
    ::SendMessageW(tabs_, TCM_DELETEALLITEMS, 0, 0);
    int select = 0;
    for (size_t i = 0; i < shown_.size(); ++i) {
        std::wstring title = runtime::FromAnsi(shown_[i].title);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        ::SendMessageW(tabs_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        if (shown_[i].title == keep) select = static_cast<int>(i);
    }
    ::SendMessageW(tabs_, TCM_SETCURSEL, select, 0);
}

// Drawing is off while the rows are replaced, to avoid flicker.
void ReportPages::FillFields(const BugReport& report) {
    fieldsShown_ = report.Fields();
    ::SendMessageW(fields_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(fields_, LVM_DELETEALLITEMS, 0, 0);
    int row = 0;
    for (const auto& field : fieldsShown_) {
        SetItem(fields_, row, 0, runtime::FromAnsi(field.name));
        SetItem(fields_, row, 1, OneLine(field.content));
        ++row;
    }
    ::SendMessageW(fields_, WM_SETREDRAW, TRUE, 0);
    // Place is run again with the tab control's present rectangle, in the parent's coordinates,
    // because the width of the description column depends on the new entries.
    RECT area{};
    ::GetWindowRect(tabs_, &area);
    ::MapWindowPoints(nullptr, ::GetParent(tabs_), reinterpret_cast<POINT*>(&area), 2);
    Place(area);
    ::InvalidateRect(fields_, nullptr, TRUE);
}

void ReportPages::ShowPage() {
    const int selected = static_cast<int>(::SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
    // Without a selection the index is -1, and the pages stay as they are.
    if (selected < 0 || selected >= static_cast<int>(shown_.size())) return;
    const ReportTab& tab = shown_[selected];
    if (!tab.general) {
        std::wstring text = WithCrLf(runtime::FromAnsi(PageText(tab, report_)));
        // Setting the text again would send the caret and the scroll position back to the start,
        // so an unchanged text is left alone.
        if (text != textShown_) {
            textShown_ = std::move(text);
            ::SetWindowTextW(text_, textShown_.c_str());
        }
    }
    const HWND show = tab.general ? fields_ : text_;
    const HWND hide = tab.general ? text_ : fields_;
    // The focus would be lost with the page that goes.
    if (::GetFocus() == hide) ::SetFocus(tabs_);
    ::ShowWindow(hide, SW_HIDE);
    ::ShowWindow(show, SW_SHOW);
}

}  // namespace crashrep::box
