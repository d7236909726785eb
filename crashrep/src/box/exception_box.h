// The crash reporter's windows on its exception thread: the exception box in
// its short and detailed forms, the short message box and the please-wait window.
#pragma once
#include <windows.h>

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
    // The report buttons, given the box as the owner of their windows (the send
    // assistant); the box stays open while they run and ignores a second press
    // meanwhile. Empty: the button does nothing.
    std::function<void(HWND box)> onSend, onSave, onPrint;
    // Called each time a box of this request has been shown and painted.
    std::function<void()> onShown;
};

// Shows the box until the user chooses continue, restart or close. "show bug
// report" reopens it detailed, inside this call. Escape, Alt+F4 and the close
// box choose continue, or close when the program cannot continue. The window's
// class is "TCrashRepBox"; each button is a child window with its caption as
// its text. Raises runtime::EOutOfResources when the window cannot be made.
BoxChoice RunExceptionBox(const BoxRequest& request);

// Builds the short box for `request` hidden, draws it off the screen and
// destroys it, on the thread that will show the real one: the first box of a
// thread pays once for its window classes, its first windows and controls,
// the fonts' realisation and the first drawing, and under Wine that is most
// of its time. Nothing shows and nothing sounds.
void PrepareExceptionBox(const BoxRequest& request);

// The short message box (the class filters' show settings 2 and 3), of class
// "TCrashRepShortBox": the executable's name without extension as its caption,
// the exception's message, "&OK" (and "&Details", which opens the full box
// without a second sound). OK is continue when the program can continue, else close.
BoxChoice RunShortBox(const BoxRequest& request, bool withDetails);

// Shows the please-wait window (PlWaitTitle, PlWaitText, class
// "TCrashRepPleaseWait") while `done` answers false, polled between messages;
// shows nothing when it answers true at once. The thread's other windows are
// disabled meanwhile.
void WaitWithPleaseWaitWindow(const Settings& settings, const std::function<bool()>& done);

// The send's progress window (SendBoxTitle "Sending bug report...", the line
// PrepAttMsg "Preparing attachments...", the picture CRISEND32, class
// "TCrashRepSendBox"), shown likewise while `done` answers false.
void WaitWithSendProgressWindow(const Settings& settings, const std::function<bool()>& done);

}  // namespace crashrep
