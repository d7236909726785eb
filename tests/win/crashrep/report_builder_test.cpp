// A report built for a fault of the test's own, with the program's default
// settings: its header, its sections in order, and how readers see it grow.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "crashrep/report_text.h"
#include "report_builder.h"
#include "report_format.h"
#include "reporter_threads.h"
#include "runtime/external_exceptions.h"
#include "runtime/fault_guard.h"
#include "test_program.h"
#include "win32/handles.h"

namespace crashrep {
namespace {

using report::Hex;
using report::HexAddress;

// Must run on the thread that raised, because the current thread's id is recorded as the raising
// one. The raise point is copied into a shared_ptr, as the exception itself ends with its catch
// block.
ExceptionInfo InfoOf(const runtime::EExternalException& e) {
    ExceptionInfo info;
    info.raise = std::make_shared<runtime::RaisePoint>(e.Raise());
    info.className = report::ToAnsi(e.ClassName());
    info.message = report::ToAnsi(e.Message());
    info.statusCode = e.StatusCode();
    info.threadId = ::GetCurrentThreadId();
    info.mainThread = info.threadId == MainThreadId();
    ::GetLocalTime(&info.time);
    return info;
}

// Runs the function under the fault guard, which turns the hardware fault into a C++ exception,
// and returns the description of that exception. If no access violation comes, a failure is
// recorded and an empty description without a raise point is returned.
ExceptionInfo FaultIn(void (*faulting)()) {
    try {
        runtime::FaultGuarded([&] { faulting(); });
    } catch (const runtime::EAccessViolation& e) {
        return InfoOf(e);
    }
    // ADD_FAILURE is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    ADD_FAILURE() << "no access violation";
    return {};
}

// A closing newline adds no empty last line, while blank lines in between are kept. Empty text
// gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> SectionNames(const BugReport& r) {
    std::vector<std::string> names;
    for (const ReportEntry& s : r.Sections()) names.push_back(s.name);
    return names;
}

std::string ProgramFileName() {
    wchar_t path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The returned length leaves out the terminator, so the view covers exactly the path.
    return std::string(report::FileNameOf(report::ToAnsi(std::wstring_view(path, n))));
}

// Two threads beside the test's: one waiting, which the report lists, and one
// that the crash reporter marks as its own, which it leaves out.
class WaitingThreads {
public:
    // Returns only after both threads have stored their ids and signalled, so the ids can be read
    // without a lock. The second thread marks itself before it signals, so a report started
    // afterwards already knows to leave it out.
    WaitingThreads() {
        listed_ = std::thread([this] { listedId_ = ::GetCurrentThreadId(); ready(); test::BlockedWaiting(release_.get()); });
        marked_ = std::thread([this] {
            markedId_ = ::GetCurrentThreadId();
            MarkCrashReporterThread(markedId_);
            ready();
            test::BlockedWaiting(release_.get());
        });
        // One wait per thread: the semaphore starts at 0 and each thread adds 1, whichever comes
        // first.
        for (int i = 0; i < 2; ++i) ::WaitForSingleObject(started_.get(), INFINITE);
    }
    ~WaitingThreads() {
        ::SetEvent(release_.get());
        listed_.join();
        marked_.join();
        // Done after the join, when the thread has ended; Windows may reuse the id, and a stale
        // mark would then hide an unrelated thread.
        UnmarkCrashReporterThread(markedId_);
    }
    DWORD listedId_ = 0, markedId_ = 0;

private:
    void ready() { ::ReleaseSemaphore(started_.get(), 1, nullptr); }
    // A manual-reset event, so one SetEvent releases both waiting threads. The handles are
    // declared before the threads and so outlive the thread objects.
    win32::unique_handle_t release_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    win32::unique_handle_t started_{::CreateSemaphoreW(nullptr, 0, 2, nullptr)};
    std::thread listed_, marked_;
};

// One report for the whole suite: building it is the slow part.
class FaultReport : public ::testing::Test {
protected:
    // The order matters: prepare first, then start the extra threads so they exist when the report
    // lists threads, then raise the fault and build. The tests below read these results and do not
    // rebuild them.
    static void SetUpTestSuite() {
        PrepareReportBuilding();
        threads_ = new WaitingThreads;
        // Give the waiting threads time to reach their wait.
        ::Sleep(50);
        builder_ = new ReportBuilder(test::SettingsWith(), FaultIn(&test::FaultingFunction));
        // Set before Start so that no section is missed. It runs on the builder's thread while
        // tests read the same values, which is why they are atomic.
        builder_->SetOnChange([] {
            sectionThread_ = ::GetCurrentThreadId();
            ++changes_;
        });
        builder_->Start();
        // A timeout is only noted here; the first test asserts it.
        complete_ = builder_->WaitComplete(20000);
        report_ = new BugReport(builder_->Snapshot());
    }
    // The builder goes before the waiting threads, so they are still there for as long as it
    // exists.
    static void TearDownTestSuite() {
        delete report_;
        delete builder_;
        delete threads_;
    }
    static const runtime::RaisePoint& Raise() { return *builder_->Info().raise; }
    // A missing field comes back as text, such as "thread id missing", so a comparison fails with
    // a readable message instead of dereferencing null.
    static std::string Field(const char* name) {
        const std::string* f = report_->Field(name);
        return f ? *f : std::string(name).append(" missing");
    }
    static std::vector<std::string> SectionLines(const char* name) {
        const std::string* s = report_->Section(name);
        return s ? Lines(*s) : std::vector<std::string>{};
    }
    // Gives the section name the report uses: a thread with id 1234 is "thread (1234)", or "main
    // thread (1234)" if it is the main one.
    static std::string ThreadSection(DWORD id) {
        return (id == MainThreadId() ? "main thread (" : "thread (") + std::to_string(id) + ")";
    }

    static inline WaitingThreads* threads_ = nullptr;
    static inline ReportBuilder* builder_ = nullptr;
    static inline BugReport* report_ = nullptr;
    static inline bool complete_ = false;
    static inline std::atomic<int> changes_ = 0;
    static inline std::atomic<DWORD> sectionThread_ = 0;
};

// The plan is a run of call stacks, the raising thread's first, followed by six fixed sections.
// The finished report must match it by name and order.
TEST_F(FaultReport, IsCompleteWithEverySectionItPlannedInOrder) {
    ASSERT_TRUE(complete_);
    EXPECT_TRUE(builder_->Complete());
    const std::vector<std::string> planned = builder_->PlannedSections();
    EXPECT_EQ(SectionNames(*report_), planned);
    // Six fixed sections plus at least two call stacks: the raising thread's and the listed
    // waiting thread's.
    ASSERT_GE(planned.size(), 8u);
    EXPECT_EQ(planned[0], ThreadSection(::GetCurrentThreadId())) << "the raising thread first";
    EXPECT_EQ(std::count(planned.begin(), planned.end(), planned[0]), 1) << "and only once";
    const std::vector<std::string> tail(planned.end() - 6, planned.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"modules", "processes", "hardware", "cpu registers", "stack dump",
                                              "disassembling"}));
    // Written as i + 6 rather than size - 6, so the unsigned arithmetic cannot wrap. With nine
    // planned sections it checks indexes 0 to 2.
    for (std::size_t i = 0; i + 6 < planned.size(); ++i) EXPECT_TRUE(IsCallStackSection(planned[i])) << planned[i];
    // The last call comes after the report is complete, so it may still be on its way.
    const int expected = static_cast<int>(planned.size()) + 1;
    // Polls for up to five seconds. With nine sections, ten calls are expected.
    for (int waited = 0; changes_ < expected && waited < 5000; waited += 10) ::Sleep(10);
    EXPECT_EQ(changes_, expected) << "once per section and once complete";
    EXPECT_EQ(builder_->Text(), ReportText(*report_));
}

TEST_F(FaultReport, ListsTheOtherThreadsButNotTheCrashReportersOwn) {
    const std::vector<std::string> planned = builder_->PlannedSections();
    auto listed = [&](DWORD id) { return std::find(planned.begin(), planned.end(), ThreadSection(id)) != planned.end(); };
    EXPECT_TRUE(listed(threads_->listedId_));
    EXPECT_FALSE(listed(threads_->markedId_)) << "marked as the crash reporter's";
    // Without this the next check would prove nothing: an id that was never recorded is 0, and 0
    // is not listed either.
    EXPECT_NE(sectionThread_, 0u);
    EXPECT_FALSE(listed(sectionThread_)) << "the builder's own section thread";

    // The waiting thread was walked from its wait back into the test's function.
    const std::vector<std::string> stack = SectionLines(ThreadSection(threads_->listedId_).c_str());
    ASSERT_FALSE(stack.empty());
    EXPECT_TRUE(std::any_of(stack.begin(), stack.end(),
                            [](const std::string& l) { return l.ends_with(" BlockedWaiting"); }))
        << *report_->Section(ThreadSection(threads_->listedId_));
}

TEST_F(FaultReport, HeaderFieldsTellTheProgramAndTheException) {
    EXPECT_EQ(Field("thread id"), std::to_string(::GetCurrentThreadId()));
    EXPECT_EQ(Field("process id"), std::to_string(::GetCurrentProcessId()));
    EXPECT_EQ(Field("exception class"), "EAccessViolation");
    EXPECT_NE(Field("exception message").find("Access violation"), std::string::npos) << Field("exception message");
    EXPECT_EQ(Field("exception number"), "0xc0000005");
    // The line joins three things: the address of the raise, the module that contains it and the
    // function found for it.
    EXPECT_EQ(Field("exception address"),
              HexAddress(Raise().address) + " " + ProgramFileName() + " FaultingFunction");
    EXPECT_TRUE(Field("executable").ends_with("\\" + ProgramFileName())) << Field("executable");
    EXPECT_TRUE(std::regex_match(Field("date/time"), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})")))
        << Field("date/time");
    // The hours may have any number of digits, since a machine can be up for longer than 99 of
    // them.
    EXPECT_TRUE(std::regex_match(Field("up time"), std::regex(R"(\d+:\d\d:\d\d\.\d{3})"))) << Field("up time");
    EXPECT_TRUE(std::regex_match(Field("operating system"), std::regex(R"(Windows \d+\.\d+ build \d+.*)")))
        << Field("operating system");
    // Wine's ntdll exports this function and the Windows one does not, so the suffix is required
    // only under Wine.
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
        EXPECT_NE(Field("operating system").find(", wine "), std::string::npos);
    }
    // The values differ from machine to machine, so only the presence of the two fields is
    // checked.
    EXPECT_NE(report_->Field("computer name"), nullptr);
    EXPECT_NE(report_->Field("user name"), nullptr);
    EXPECT_TRUE(std::regex_match(Field("callstack crc"), std::regex("[0-9a-f]{8}-[0-9a-f]{8}-[0-9a-f]{8}")));
}

TEST_F(FaultReport, TheRaisingThreadsStackStartsInTheFaultingFunction) {
    const std::vector<std::string> stack = SectionLines(ThreadSection(::GetCurrentThreadId()).c_str());
    // One line per frame captured at the raise, with no heading line.
    ASSERT_EQ(stack.size(), static_cast<std::size_t>(Raise().frameCount));
    // The distance from the start of the function to the faulting instruction, which the stack
    // line prints after the address.
    const std::uintptr_t offset = Raise().address - test::AddressOf(&test::FaultingFunction);
    EXPECT_EQ(stack[0], HexAddress(Raise().address) + " +0x" + Hex(offset) + " " + ProgramFileName() + " " +
                            test::kSourceFile + ":100 +0 FaultingFunction");
    EXPECT_TRUE(stack[1].starts_with(HexAddress(Raise().frames[1]))) << stack[1];
}

TEST_F(FaultReport, TheStackDumpStartsAtTheStackPointerOfTheRaise) {
    const std::vector<std::string> dump = SectionLines("stack dump");
    // Sixteen bytes to a line, rounded up: a stack copy of 40 bytes gives (40 + 15) / 16 = 3
    // lines, the last one partly filled.
    ASSERT_EQ(dump.size(), (Raise().stackSize + 15) / 16);
    std::string bytes;
    // Two hex digits per byte, with a wider gap after the eighth to split the line into halves.
    for (int i = 0; i < 16; ++i) bytes += Hex(Raise().stack[i], 2) + (i == 7 ? "  " : " ");
    EXPECT_TRUE(dump[0].starts_with(HexAddress(Raise().context.Rsp) + "  " + bytes)) << dump[0];
    EXPECT_EQ(Raise().stackAddress, Raise().context.Rsp);
}

TEST_F(FaultReport, TheRegistersAreThoseOfTheRaise) {
    const std::string* regs = report_->Section("cpu registers");
    ASSERT_NE(regs, nullptr);
    // The cells are searched for separately, so their arrangement in the section may change. The
    // widths follow the register sizes: 16 digits for 64 bits, 8 for the flags and 4 for a
    // segment.
    for (const std::string& cell : {"rip = " + Hex(Raise().context.Rip, 16), "rsp = " + Hex(Raise().context.Rsp, 16),
                                    "rax = " + Hex(Raise().context.Rax, 16), "eflags = " + Hex(Raise().context.EFlags, 8),
                                    "cs = " + Hex(Raise().context.SegCs, 4)})
        EXPECT_NE(regs->find(cell), std::string::npos) << cell << " in\n" << *regs;
}

// The fault reads through a null pointer: capstone's decoding of that
// instruction is marked, and the call before it names its target.
TEST_F(FaultReport, TheDisassemblyMarksTheFaultingInstruction) {
    const std::vector<std::string> lines = SectionLines("disassembling");
    ASSERT_FALSE(lines.empty());
    // The heading names the function, its module and its start address, not the address of the
    // fault.
    EXPECT_TRUE(lines[0].starts_with("FaultingFunction (" + ProgramFileName() + ", " +
                                     HexAddress(test::AddressOf(&test::FaultingFunction))))
        << lines[0];
    const auto marked = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with(">"); });
    ASSERT_NE(marked, lines.end());
    // Exactly one line may carry the mark; find_if alone would accept several.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with(">"); }), 1);
    EXPECT_TRUE(marked->starts_with("> " + HexAddress(Raise().address) + "  ")) << *marked;
    // A 32-bit load through a 64-bit register. Which registers are used is left to the compiler,
    // so the pattern accepts any of that form.
    EXPECT_TRUE(std::regex_search(*marked, std::regex(R"(  mov e\w\w, dword ptr \[r\w\w\]$)"))) << *marked;
    // Searches only the lines before the marked one, so a call that came after the fault would not
    // count.
    EXPECT_TRUE(std::any_of(lines.begin(), marked, [](const std::string& l) {
        return std::regex_search(l, std::regex(R"(  call 0x[0-9a-f]+  ; CalledByTheFault$)"));
    })) << *report_->Section("disassembling");
}

std::vector<std::string> LoadedModuleNames() {
    HMODULE modules[1024];
    DWORD needed = 0;
    ::EnumProcessModules(::GetCurrentProcess(), modules, sizeof modules, &needed);
    std::vector<std::string> names;
    // EnumProcessModules gives the size in bytes, so it is divided by the size of a handle to get
    // the count.
    for (DWORD i = 0; i < needed / sizeof(HMODULE); ++i) {
        wchar_t path[MAX_PATH];
        const DWORD n = ::GetModuleFileNameW(modules[i], path, MAX_PATH);
        names.push_back(report::ToAnsi(std::wstring_view(path, n)));
    }
    // Sorted because the caller looks names up with binary_search.
    std::sort(names.begin(), names.end());
    return names;
}

// In a process of its own, where no report was built before: once prepared,
// building a whole report loads no further module.
[[noreturn]] void BuildAReportAndExitWithTheModulesItLoaded() {
    PrepareReportBuilding();
    // Taken after the preparation, so modules loaded by that step are not counted against the
    // build.
    const std::vector<std::string> before = LoadedModuleNames();
    {
        ReportBuilder builder(test::SettingsWith(), FaultIn(&test::FaultingFunction));
        builder.Start();
        // An exit code of its own tells a report that did not finish in time from one that loaded
        // modules.
        if (!builder.WaitComplete(20000)) std::_Exit(100);
    }
    std::vector<std::string> loaded;
    for (const std::string& name : LoadedModuleNames())
        if (!std::binary_search(before.begin(), before.end(), name)) loaded.push_back(name);
    // The names go to stderr, which googletest captures and shows when the death test fails.
    for (const std::string& name : loaded) std::fprintf(stderr, "loaded %s\n", name.c_str());
    std::fflush(stderr);
    // The exit code is the number of newly loaded modules, so 0 means none. _Exit skips static
    // destructors and exit handlers; hence the explicit flush before it.
    std::_Exit(static_cast<int>(loaded.size()));
}

TEST(ReportBuildingDeathTest, BuildingLoadsNoModuleOncePrepared) {
    // In this style the child process starts the program afresh and runs only this test, so the
    // suite's earlier report cannot have loaded the modules already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(BuildAReportAndExitWithTheModulesItLoaded(), ::testing::ExitedWithCode(0), "");
}

TEST_F(FaultReport, ListsTheModulesWithThisProgramFirstByBase) {
    const std::vector<std::string> modules = SectionLines("modules");
    // A module handle is the address at which the module is loaded, which is what the lines start
    // with.
    const auto base = reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr));
    const auto program = std::find_if(modules.begin(), modules.end(), [&](const std::string& l) { return l.starts_with(HexAddress(base)); });
    ASSERT_NE(program, modules.end());
    EXPECT_TRUE(program->ends_with("\\" + ProgramFileName())) << *program;
    const auto kernel32 = std::find_if(modules.begin(), modules.end(), [](const std::string& l) {
        return std::regex_search(l, std::regex(R"(^[0-9a-f]+ [0-9a-f]{8} \d+\.\d+\.\d+\.\d+ +.*\\kernel32\.dll$)", std::regex::icase));
    });
    EXPECT_NE(kernel32, modules.end()) << "with its file version\n" << *report_->Section("modules");
    // The address comes first on the line, so with addresses of equal width sorting by text is
    // sorting by base.
    EXPECT_TRUE(std::is_sorted(modules.begin(), modules.end()));
}

TEST_F(FaultReport, ListsThisProcessAndTheDevices) {
    const std::vector<std::string> processes = SectionLines("processes");
    // Looks for a line with this process's id, two more numeric columns and the file name.
    const std::regex self(" +" + std::to_string(::GetCurrentProcessId()) + " +\\d+ +\\d+  " + ProgramFileName());
    EXPECT_TRUE(std::any_of(processes.begin(), processes.end(), [&](const std::string& l) { return std::regex_search(l, self); }))
        << *report_->Section("processes");
    const std::vector<std::string> hardware = SectionLines("hardware");
    ASSERT_FALSE(hardware.empty());
    EXPECT_TRUE(hardware[0].ends_with(":")) << "a class first";
}

// The crash reporter's readers: the header at once, sections as they come.
TEST(ReportBuilding, SnapshotsShowTheHeaderAtOnceAndTheSectionsAsTheyCome) {
    win32::unique_handle_t firstSection(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    win32::unique_handle_t goOn(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ReportBuilder builder(test::SettingsWith({{"Plugins", std::string("processes")}}), FaultIn(&test::FaultingFunction));
    int changes = 0;
    builder.SetOnChange([&] {
        // Only the first call stops; the later ones return at once, so the build runs to its end
        // after goOn is set.
        if (++changes == 1) {
            ::SetEvent(firstSection.get());
            ::WaitForSingleObject(goOn.get(), INFINITE);
        }
    });
    EXPECT_FALSE(builder.WaitComplete(0)) << "not started";
    builder.Start();
    // Taken straight after Start with no wait, so Start itself must have filled in the header.
    const BugReport header = builder.Snapshot();
    EXPECT_NE(header.Field("exception address"), nullptr);
    EXPECT_NE(header.Field("callstack crc"), nullptr);

    ASSERT_EQ(::WaitForSingleObject(firstSection.get(), 10000), WAIT_OBJECT_0);
    const BugReport first = builder.Snapshot();
    ASSERT_EQ(first.Sections().size(), 1u);
    EXPECT_EQ(first.Sections()[0].name, builder.PlannedSections()[0]);
    EXPECT_FALSE(builder.Complete());
    // The builder is held in the callback, so this wait has to run into its timeout.
    EXPECT_FALSE(builder.WaitComplete(20));
    // A field set while the build is under way must survive it and end up last, as the finished
    // snapshot shows below.
    builder.SetField("e-mail", "someone@example.org");
    ::SetEvent(goOn.get());

    ASSERT_TRUE(builder.WaitComplete(20000));
    const BugReport done = builder.Snapshot();
    EXPECT_EQ(SectionNames(done), builder.PlannedSections());
    EXPECT_EQ(done.Fields().back(), (ReportEntry{"e-mail", "someone@example.org"}));
    const std::vector<ReportBuilder::Timing> timings = builder.Timings();
    // One timing per section, plus "header" at the front and "complete" at the end: two sections
    // would give four.
    ASSERT_EQ(timings.size(), done.Sections().size() + 2);
    EXPECT_EQ(timings.front().name, "header");
    EXPECT_EQ(timings.back().name, "complete");
}

}  // namespace
}  // namespace crashrep
