// The program's one export, started by an outside tool as a remote thread in
// the running program: a report of the process, with the call stacks of all its
// threads and no exception, becomes the bug-report file; the program goes on.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "crash_fixture.h"
#include "win32/handles.h"

namespace crash_e2e {
namespace {

// Where the export lies in the program file, relative to where it is loaded.
std::uintptr_t ExportOffset(const std::wstring& exe) {
    const HMODULE image = ::LoadLibraryExW(exe.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!image) return 0;
    const auto address = reinterpret_cast<std::uintptr_t>(::GetProcAddress(image, "crashRepTraceProcess"));
    const std::uintptr_t offset = address ? address - reinterpret_cast<std::uintptr_t>(image) : 0;
    ::FreeLibrary(image);
    return offset;
}

std::uintptr_t ProgramBase(DWORD pid) {
    win32::unique_file snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    if (!snapshot || !::Module32FirstW(snapshot.get(), &module)) return 0;
    return reinterpret_cast<std::uintptr_t>(module.modBaseAddr);
}

using TraceProcess = CrashProgramTest;

TEST_F(TraceProcess, ARemoteThreadOnTheExportWritesAReportOfEveryThreadAndNoException) {
    ASSERT_NO_FATAL_FAILURE(start(L"none"));
    ASSERT_NE(app_->wait_for_window(program_window_class, 10s), nullptr);
    const std::uintptr_t offset = ExportOffset(exe_), base = ProgramBase(app_->pid());
    ASSERT_NE(offset, 0u) << "no export crashRepTraceProcess";
    ASSERT_NE(base, 0u);

    win32::unique_handle_t thread(::CreateRemoteThread(
        app_->handle(), nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(base + offset), nullptr, 0, nullptr));
    ASSERT_TRUE(thread) << "CreateRemoteThread failed, error " << ::GetLastError();
    ASSERT_EQ(::WaitForSingleObject(thread.get(), 20000), WAIT_OBJECT_0);
    DWORD code = 99;
    ::GetExitCodeThread(thread.get(), &code);
    EXPECT_EQ(code, 0u) << "the report was saved";

    const bug_report report = read_report();
    EXPECT_FALSE(report.field("exception class").has_value()) << "no exception";
    EXPECT_EQ(report.field("process id"), std::to_string(app_->pid()));
    const auto main_thread =
        std::find_if(report.sections.begin(), report.sections.end(),
                     [](const report_section& s) { return s.name.rfind("main thread (", 0) == 0; });
    ASSERT_NE(main_thread, report.sections.end()) << "the main thread's call stack";
    EXPECT_EQ(main_thread, report.sections.begin()) << "with no exception, the main thread comes first";
    EXPECT_FALSE(parse_call_stack(*main_thread).empty());
    for (const char* name : {"modules", "processes", "hardware"}) EXPECT_NE(report.section(name), nullptr) << name;
    EXPECT_EQ(report.section("cpu registers"), nullptr) << "no raise point, so no registers";

    EXPECT_TRUE(app_->running()) << "the program goes on";
    close_program_window(0);
}

}  // namespace
}  // namespace crash_e2e
