/*
 * Collects facts about the system, the program and the user into one constant object, which
 * callers share by reference. The first call of Environment() runs Make(), which asks Windows for
 * the parts one after another; later calls only return the result. A computer or user name that
 * cannot be read stays empty and a missing ntdll function stays null, so one failure does not cost
 * the other parts.
 */
#include "report_environment.h"

#include <lmcons.h>

#include "file_version.h"
#include "report_format.h"
#include "runtime/program_file.h"

namespace crashrep::report {
namespace {

// A function of a loaded module by name; through void*, as GetProcAddress's
// own type fits no real function.
template <typename F>
F ProcAddress(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// RtlGetVersion tells the true version, where GetVersionEx answers what the
// manifest lets the program see; Wine's ntdll adds wine_get_version.
std::string OperatingSystem() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return "Windows";
    using GetVersionFn = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);
    using WineVersionFn = const char*(CDECL*)();
    std::string text = "Windows";
    if (auto getVersion = ProcAddress<GetVersionFn>(ntdll, "RtlGetVersion")) {
        RTL_OSVERSIONINFOEXW v{};
        // RtlGetVersion reads the size to tell this longer structure from the plain one; without
        // it szCSDVersion would not be filled in.
        v.dwOSVersionInfoSize = sizeof v;
        // Zero is success; otherwise the text stays at plain "Windows".
        if (getVersion(reinterpret_cast<RTL_OSVERSIONINFOW*>(&v)) == 0) {
            text.append(" ").append(std::to_string(v.dwMajorVersion)).append(".");
            text.append(std::to_string(v.dwMinorVersion)).append(" build ").append(std::to_string(v.dwBuildNumber));
            if (v.szCSDVersion[0]) text.append(" ").append(ToAnsi(v.szCSDVersion));
        }
    }
    // Windows' own ntdll has no such export, so the pointer is null there and nothing is appended.
    if (auto wineVersion = ProcAddress<WineVersionFn>(ntdll, "wine_get_version"))
        if (const char* version = wineVersion()) text.append(", wine ").append(version);
    return text;
}

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // The size goes in as the buffer's capacity in characters, with the closing null counted.
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return ::GetComputerNameW(name, &size) ? ToAnsi(name) : std::string{};
}

std::string UserName() {
    wchar_t name[UNLEN + 1] = {};
    DWORD size = UNLEN + 1;
    return ::GetUserNameW(name, &size) ? ToAnsi(name) : std::string{};
}

ReportEnvironment Make() {
    ReportEnvironment e;
    const std::wstring path = runtime::ProgramPath();
    e.operatingSystem = OperatingSystem();
    e.executable = ToAnsi(path);
    e.version = FileVersionOf(path);
    e.computerName = ComputerName();
    e.userName = UserName();
    e.program = ::GetModuleHandleW(nullptr);
    // When this stays null, StackOf falls back to VirtualQuery for a thread's stack bounds.
    if (const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll"))
        e.queryThread = ProcAddress<QueryThreadFn>(ntdll, "NtQueryInformationThread");
    return e;
}

}  // namespace

const ReportEnvironment& Environment() {
    // Threads that arrive together during the first call wait until Make() has returned, so none
    // sees a half-filled object.
    static const ReportEnvironment environment = Make();
    return environment;
}

}  // namespace crashrep::report
