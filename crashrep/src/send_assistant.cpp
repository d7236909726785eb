#include "send_assistant.h"

namespace crashrep {

// The pages are still being written; until they land a send goes out at once.
bool RunSendAssistant(const Settings&, HWND, ExceptionCase&, ReportBuilder&) { return true; }

}  // namespace crashrep
