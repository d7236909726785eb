// What the assistant pages left with Continue held, kept for the rest of the
// process and keyed by the control's name: an edit's trimmed text, a check
// box's state. A page built again later is filled from it.
#pragma once
#include <map>
#include <string>
#include <variant>

#include "crashrep/page_model.h"

namespace crashrep {

class EntryCache {
public:
    // Takes the edits and check boxes of a page that was left with Continue;
    // a page with any other result adds nothing.
    void Take(const PageModel& page);

    // Sets every edit and check box whose name is cached (an edit's text
    // through SetEditText, so its control event runs). When each edit and
    // check box of the page was found, and there is at least one, and the
    // Continue button is enabled by its own setting, the Continue button
    // becomes the page's active control.
    void Fill(PageModel& page) const;

    bool Empty() const { return entries_.empty(); }

private:
    std::map<std::string, std::variant<std::string, bool>, std::less<>> entries_;
};

}  // namespace crashrep
