// The assistant that runs before a send (SendAssis): its pages' entries go
// into the report, and they decide on the screenshot and the sender's address.
#pragma once
#include <windows.h>

#include "crashrep/settings.h"
#include "exception_case.h"
#include "report/report_builder.h"

namespace crashrep {

// The assistant named by SendAssis, with the box as its owner; the pages read
// and set the exception's screenshot, its attach flag and its MailFrom. False
// when the user cancelled it: then nothing is sent.
bool RunSendAssistant(const Settings& settings, HWND box, ExceptionCase& exception, ReportBuilder& report);

}  // namespace crashrep
