/*
 * Fills the report's header from the process environment, the clock and the exception.
 * AddHeaderFields sets the fields in a fixed order; the address and the callstack checksum are
 * added only when the exception carries a raise point, and both are resolved through the caller's
 * symbolizer.
 */
#include "header_fields.h"

#include <cstdio>
#include <string>
#include <vector>

#include "crashrep/callstack_crc.h"
#include "report_environment.h"
#include "report_format.h"

namespace crashrep::report {
namespace {

std::string DateTime(SYSTEMTIME t) {
    // A zero year marks a time that was not filled in; the current local time stands in for it.
    if (t.wYear == 0) ::GetLocalTime(&t);
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

// Joins the two 32-bit halves into one count of 100-nanosecond units.
std::uint64_t Ticks(const FILETIME& t) { return (std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

// Since the process was created: "h:mm:ss.mmm".
std::string UpTime() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return {};
    ::GetSystemTimeAsFileTime(&now);
    // 10000 units make a millisecond. If the clock was set back to before the process began, the
    // unsigned difference would wrap to a huge number, so 0 is used.
    const std::uint64_t ms = Ticks(now) > Ticks(created) ? (Ticks(now) - Ticks(created)) / 10000 : 0;
    char text[40];
    // 3723004 ms gives "1:02:03.004". Hours are not carried into days, so they can pass 24.
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu.%03llu", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

std::string ExceptionAddress(std::uintptr_t address, bool returnAddress, Symbolizer& symbolizer) {
    std::string text = HexAddress(address);
    const StackFrame frame = symbolizer.Frame(address, returnAddress);
    if (!frame.module.empty()) text += " " + frame.module;
    if (!frame.function.empty()) text += " " + frame.function;
    return text;
}

std::string CallstackCrc(const runtime::RaisePoint& raise, Symbolizer& symbolizer) {
    std::vector<ModuleAddress> frames;
    for (int i = 0; i < raise.frameCount; ++i) {
        const std::uintptr_t at = raise.frames[i];
        const ModuleOfAddress* module = symbolizer.ModuleOf(at);
        // The offset from the module's base does not depend on where the module was loaded:
        // 0x10001234 in a module at 0x10000000 becomes 0x1234. An address in no module keeps its
        // full value under an empty name.
        frames.push_back(module ? ModuleAddress{module->fileName, at - module->base} : ModuleAddress{{}, at});
    }
    return FormatCallstackCrcs(ComputeCallstackCrcs(frames));
}

}  // namespace

void AddHeaderFields(BugReport& report, const ExceptionInfo& info, Symbolizer& symbolizer) {
    const ReportEnvironment& env = Environment();
    report.SetField("date/time", DateTime(info.time));
    report.SetField("computer name", env.computerName);
    report.SetField("user name", env.userName);
    report.SetField("operating system", env.operatingSystem);
    report.SetField("executable", env.executable);
    report.SetField("version", env.version);
    report.SetField("process id", std::to_string(::GetCurrentProcessId()));
    const DWORD thread = info.RaisingThread();
    // A thread id of 0 means that none is known, and the field is left out.
    if (thread) report.SetField("thread id", std::to_string(thread));
    report.SetField("up time", UpTime());
    report.SetField("exception class", info.className);
    report.SetField("exception message", info.message);
    if (info.statusCode) report.SetField("exception number", "0x" + Hex(*info.statusCode, 8));
    if (const runtime::RaisePoint* raise = info.raise.get()) {
        // A language exception's address is the return address of its throw.
        report.SetField("exception address", ExceptionAddress(raise->address, raise->code == 0, symbolizer));
        if (raise->frameCount > 0) report.SetField("callstack crc", CallstackCrc(*raise, symbolizer));
    }
}

}  // namespace crashrep::report
