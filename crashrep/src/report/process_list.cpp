/*
 * Writes one line per process from a system snapshot, with its numbers right-aligned under the
 * headings.
 */
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>

#include "report_format.h"
#include "system_lists.h"
#include "win32/handles.h"

namespace crashrep::report {

std::string ProcessList() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // Failure is INVALID_HANDLE_VALUE, not null, so it is tested before the handle gets an owner.
    if (snapshot == INVALID_HANDLE_VALUE) return {};
    const win32::unique_handle_t owner(snapshot);
    std::string text = "process id  parent id  threads  name\n";
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize holds the structure's size.
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        char numbers[48];
        std::snprintf(numbers, sizeof numbers, "%10lu  %9lu  %7lu  ", entry.th32ProcessID,
                      entry.th32ParentProcessID, entry.cntThreads);
        text += numbers + ToAnsi(entry.szExeFile) + "\n";
    }
    return text;
}

}  // namespace crashrep::report
