// What every report repeats and what the crash path must not load: taken once
// by PrepareReportBuilding() at start-up.
#pragma once
#include <windows.h>

#include <string>

namespace crashrep::report {

// ntdll's NtQueryInformationThread, which the import libraries do not offer.
using QueryThreadFn = LONG(WINAPI*)(HANDLE thread, int infoClass, void* info, ULONG size, ULONG* returned);

struct ReportEnvironment {
    std::string operatingSystem;  // "Windows 10.0 build 19045", with ", wine 8.0" under Wine
    std::string executable;       // the program's full path
    std::string version;          // the program's file version
    std::string computerName;
    std::string userName;
    HMODULE program = nullptr;
    QueryThreadFn queryThread = nullptr;
};

// Made on first use; PrepareReportBuilding() makes sure that is at start-up.
const ReportEnvironment& Environment();

}  // namespace crashrep::report
