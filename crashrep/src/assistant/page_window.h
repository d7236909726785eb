// One assistant page on the screen: a modal window owned by the exception box,
// with its own message loop, that shows the page's model and reports the
// user's keys and clicks to it until the page closes.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "crashrep/page_model.h"

namespace crashrep {

inline constexpr wchar_t kPageWindowClass[] = L"TarnwickAssistantPage";

struct PageWindowOptions {
    HWND owner = nullptr;
    std::wstring title;  // the assistant's title
    // Runs once the page has closed, while its window still exists (the owner
    // is enabled there before the last page goes, so it gets the activation).
    std::function<void(int result)> beforeDestroy;
};

// The child window id of the control at `index` of the page.
int PageControlId(int index);

// Shows the page until it closes and gives its result (1 Continue, 2 Skip,
// 3 Cancel). An exception out of a handler closes the page with Cancel and
// leaves this call once the window is gone.
int ShowPage(PageModel& page, const PageWindowOptions& options);

}  // namespace crashrep
