// The crash reporter's windows on its exception thread: the exception box in
// its short and detailed forms, the short message box and the please-wait window.
#pragma once
#include <functional>
#include <string>

#include "crashrep/settings.h"

namespace crashrep {

class ReportBuilder;

enum class BoxChoice { Continue, Restart, Close };

struct BoxRequest {
    const Settings& settings;
    std::wstring caption;           // TitleBar, expanded
    std::wstring text;              // ExceptMsg, expanded
    std::wstring exceptionMessage;  // what Ctrl+C copies in the short form
    bool canContinue = true;
    bool playSound = true;          // the first showing for this exception
    ReportBuilder& report;          // the detailed form's tabs; Ctrl+C there copies its text
    // The report buttons; the box stays open while they run. Empty: the button does nothing.
    std::function<void()> onSend, onSave, onPrint;
};

// Shows the box until the user chooses continue, restart or close. "show bug
// report" reopens it detailed, inside this call. Escape, Alt+F4 and the close
// box choose continue, or close when the program cannot continue.
BoxChoice RunExceptionBox(const BoxRequest& request);

// The short message box (the class filters' show settings 2 and 3): caption,
// the exception's message, "&OK" (and "&Details", which opens the full box).
// OK is continue when the program can continue, else close.
BoxChoice RunShortBox(const BoxRequest& request, bool withDetails);

// Shows the please-wait window (PlWaitTitle, PlWaitText) while `done` answers
// false, polled between messages; shows nothing when it answers true at once.
void WaitWithPleaseWaitWindow(const Settings& settings, const std::function<bool()>& done);

}  // namespace crashrep
