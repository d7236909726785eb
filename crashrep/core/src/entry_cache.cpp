/*
 * Carries edit texts and check marks from page to page by control name: Take stores them from a
 * page left with Continue, and Fill puts them into a page whose controls bear the same names. A
 * later Take replaces earlier values.
 */
#include "crashrep/entry_cache.h"

#include "text_util.h"

namespace crashrep {

void EntryCache::Take(const PageModel& page) {
    if (page.Result() != kContinue) return;
    for (const PageControl& c : page.Controls()) {
        if (c.kind == ControlKind::Edit) entries_[c.name] = std::string(detail::Trim(c.text));
        else if (c.kind == ControlKind::CheckBox) entries_[c.name] = c.checked;
    }
}

void EntryCache::Fill(PageModel& page) const {
    int entries = 0;
    bool allFound = true;
    const int n = static_cast<int>(page.Controls().size());
    for (int i = 0; i < n; ++i) {
        const PageControl& c = page.Control(i);
        if (c.kind != ControlKind::Edit && c.kind != ControlKind::CheckBox) continue;
        ++entries;
        const auto it = entries_.find(c.name);
        const std::string* text = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
        // A value stored under this name by the other kind of control counts as not found.
        const bool* checked = it == entries_.end() ? nullptr : std::get_if<bool>(&it->second);
        if (c.kind == ControlKind::Edit && text) page.SetEditText(i, *text);
        else if (c.kind == ControlKind::CheckBox && checked) page.SetChecked(i, *checked);
        else allFound = false;
    }
    // Continue becomes active only when every entry was filled in; a page without entries keeps
    // its active control.
    if (entries > 0 && allFound && page.Control(kContinueIndex).enabled) page.SetActiveControl(std::string(kContinueBtn));
}

}  // namespace crashrep
