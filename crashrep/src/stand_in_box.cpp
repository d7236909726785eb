// Temporary stand-in for the crash reporter's box, still being written.
#include <windows.h>

#include "box/exception_box.h"

namespace crashrep {

// When the program can continue, Yes and Cancel continue and No restarts; otherwise Retry restarts
// and Cancel closes.
BoxChoice RunExceptionBox(const BoxRequest& r) {
    const int answer = ::MessageBoxW(nullptr, r.text.c_str(), r.caption.c_str(),
                                     (r.canContinue ? MB_YESNOCANCEL : MB_RETRYCANCEL) | MB_TOPMOST);
    if (answer == IDYES) return BoxChoice::Continue;
    if (answer == IDNO || answer == IDRETRY) return BoxChoice::Restart;
    // A message box that could not be shown returns 0 and ends here as Close.
    return r.canContinue && answer == IDCANCEL ? BoxChoice::Continue : BoxChoice::Close;
}
BoxChoice RunShortBox(const BoxRequest& r, bool) { return RunExceptionBox(r); }
// Asks before the first sleep, so finished work returns at once.
void WaitWithPleaseWaitWindow(const Settings&, const std::function<bool()>& done) {
    while (!done()) ::Sleep(10);
}

}  // namespace crashrep
