#include "process_end.h"

#include <windows.h>

#include <string>

#include "program_paths.h"
#include "win32/handles.h"

namespace crashrep {

void CloseProgram() { ::ExitProcess(kCloseExitCode); }

void RestartProgram() {
    const std::wstring path = ProgramPath();
    std::wstring commandLine = ::GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    // What the first start was given for its window is the new start's too; its
    // handles and reserved parts are not.
    startup.lpReserved = nullptr;
    startup.lpDesktop = nullptr;
    startup.lpTitle = nullptr;
    startup.cbReserved2 = 0;
    startup.lpReserved2 = nullptr;
    startup.dwFlags &= ~static_cast<DWORD>(STARTF_USESTDHANDLES);
    PROCESS_INFORMATION started{};
    if (::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &started)) {
        const win32::unique_handle_t thread(started.hThread), process(started.hProcess);
    }
    ::ExitProcess(kRestartExitCode);
}

}  // namespace crashrep
