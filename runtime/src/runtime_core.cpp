// The run-time core's module: what it takes once at process start.
#include <windows.h>

#include "runtime/modules.h"

namespace runtime {
namespace {
int startupShowCommand = SW_SHOWDEFAULT;

void InitializeRuntimeCore() {
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    ::GetStartupInfoW(&info);
    startupShowCommand = (info.dwFlags & STARTF_USESHOWWINDOW) ? info.wShowWindow : SW_SHOWDEFAULT;
}
}  // namespace

int StartupShowCommand() { return startupShowCommand; }

const Module RuntimeCoreModule{"System", InitializeRuntimeCore, nullptr};

}  // namespace runtime
