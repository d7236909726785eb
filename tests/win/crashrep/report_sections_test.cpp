// The report's parts one at a time: which sections the settings select, the
// thread order, the disassembly's cut and the call-stack checksums.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "disassembly.h"
#include "program/program_symbols.h"
#include "report_builder.h"
#include "report_format.h"
#include "runtime/external_exceptions.h"
#include "runtime/fault_guard.h"
#include "symbolizer.h"
#include "test_program.h"

namespace crashrep {
namespace {

// Runs the function under FaultGuarded and turns the EAccessViolation it throws into a shared
// RaisePoint that outlives the catch block. If nothing is thrown, ADD_FAILURE records that without
// stopping the test and the result is null, so a caller must check it before reading the address.
std::shared_ptr<const runtime::RaisePoint> RaiseIn(void (*faulting)()) {
    try {
        runtime::FaultGuarded([&] { faulting(); });
    } catch (const runtime::EAccessViolation& e) {
        return std::make_shared<runtime::RaisePoint>(e.Raise());
    }
    ADD_FAILURE() << "no access violation";
    return nullptr;
}

// The function runs on the calling thread, so the thread id stored here is the raising thread's.
// Call this on the thread that the report should treat as the one that failed.
ExceptionInfo InfoIn(void (*faulting)()) {
    ExceptionInfo info;
    info.raise = RaiseIn(faulting);
    info.className = "EAccessViolation";
    info.threadId = ::GetCurrentThreadId();
    return info;
}

// Settings that make a report of the call stacks alone: quick to build.
Settings StacksOnly(bool listThreads) {
    return test::SettingsWith({{"ListThreads", listThreads},
                               {"Plugins", std::string()},
                               {"CpuRegs", false},
                               {"StackDump", false},
                               {"ShowDisAsm", false}});
}

// Builds a complete report and returns its section names in report order. Every caller also gets
// the check that the finished sections equal the planned ones. Running into the 20 second limit
// fails the test but does not end it, so the names may then come from a partial report.
std::vector<std::string> BuiltSections(const Settings& settings, ExceptionInfo info) {
    ReportBuilder builder(settings, std::move(info));
    builder.Start();
    EXPECT_TRUE(builder.WaitComplete(20000));
    std::vector<std::string> names;
    const BugReport report = builder.Snapshot();
    for (const ReportEntry& s : report.Sections()) names.push_back(s.name);
    EXPECT_EQ(names, builder.PlannedSections());
    return names;
}

std::string MainSection() { return "main thread (" + std::to_string(MainThreadId()) + ")"; }

TEST(ReportSections, CallStackSectionsAreKnownByName) {
    // The number must be present, made of digits alone and followed by nothing but the closing
    // bracket. 4294967295 is the largest value a 32-bit thread id can hold.
    const std::pair<const char*, bool> cases[] = {
        {"main thread (12)", true}, {"thread (7)", true},     {"thread (4294967295)", true},
        {"thread ()", false},       {"thread (12) x", false}, {"threads (1)", false},
        {"thread (-1)", false},     {"modules", false},       {"disassembling", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(IsCallStackSection(name), expected) << name;
}

TEST(ReportSections, TheSettingsSelectTheSections) {
    // One plugin name is deliberately not a known one: it must leave no section and must not
    // disturb its neighbours. With ListThreads off, the raising thread's stack is the only call
    // stack.
    const Settings settings = test::SettingsWith({{"ListThreads", false},
                                                  {"Plugins", std::string("hardware|unknown|processes")},
                                                  {"CpuRegs", false},
                                                  {"StackDump", true},
                                                  {"ShowDisAsm", false}});
    EXPECT_EQ(BuiltSections(settings, InfoIn(&test::FaultingFunction)),
              (std::vector<std::string>{MainSection(), "hardware", "processes", "stack dump"}));
}

TEST(ReportSections, WithoutARaisePointTheMainThreadComesFirst) {
    ExceptionInfo trace;  // an outside tool's request: no exception
    const std::vector<std::string> names = BuiltSections(StacksOnly(true), trace);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], MainSection());
    EXPECT_TRUE(std::all_of(names.begin(), names.end(), [](const std::string& n) { return IsCallStackSection(n); }));
}

// Raised on another thread: that thread's stack first, then the main thread's.
TEST(ReportSections, AnotherThreadsRaiseComesBeforeTheMainThread) {
    // Both variables are written by the worker and read only after join(), which makes the access
    // ordered without a lock.
    std::vector<std::string> names;
    DWORD worker = 0;
    std::thread([&] {
        worker = ::GetCurrentThreadId();
        names = BuiltSections(StacksOnly(true), InfoIn(&test::FaultingFunction));
    }).join();
    // Only a lower bound is asserted, because other threads of the process may add sections of
    // their own after these two.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "thread (" + std::to_string(worker) + ")");
    EXPECT_EQ(names[1], MainSection());
    EXPECT_EQ(BuiltSections(StacksOnly(false), InfoIn(&test::FaultingFunction)),
              std::vector<std::string>{MainSection()})
        << "without ListThreads only the raising thread";
}

TEST(ReportSections, TheCallstackCrcTellsTheFaultsPlace) {
    // Gives the checksum field of a fresh report, or an empty string when the report has no such
    // field.
    auto crc = [](void (*faulting)()) {
        ReportBuilder builder(StacksOnly(false), InfoIn(faulting));
        builder.Start();
        builder.WaitComplete(20000);
        const BugReport report = builder.Snapshot();
        const std::string* field = report.Field("callstack crc");
        return field ? *field : std::string();
    };
    // The same place twice: the same call stack, up to this loop (whose count
    // the compiler cannot see, so it cannot unroll it into two call sites).
    static volatile int twice = 2;
    std::vector<std::string> same;
    for (int i = 0; i < twice; ++i) same.push_back(crc(&test::FaultingFunction));
    const std::string other = crc(&test::OtherFaultingFunction);
    const std::string& first = same[0];
    EXPECT_EQ(same[0], same[1]);
    // Asserting the length first stops the test on an empty checksum, which would otherwise pass
    // the comparison below as merely different. Only the first eight characters are compared,
    // since these are the ones expected to change with the fault's location.
    ASSERT_EQ(first.size(), 26u);
    EXPECT_NE(first.substr(0, 8), other.substr(0, 8)) << "another location";
}

// Drops the heading and the "  ..." lines, so that the number of lines left equals the number of
// instructions listed. The ">" mark stays on its line.
std::vector<std::string> InstructionLines(const std::string& listing) {
    std::vector<std::string> lines;
    std::istringstream in(listing);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line))
        if (line != "  ...") lines.push_back(line);
    return lines;
}

// LimitDisAsm n keeps n instructions before the marked one and n after it; 0 keeps the whole function.
TEST(ReportSections, TheDisassemblyIsCutToTheLimitAroundTheMarkedInstruction) {
    PrepareReportBuilding();
    report::Symbolizer symbolizer(::GetModuleHandleW(nullptr), ProgramSymbols());
    const auto raise = RaiseIn(&test::FaultingFunction);
    ASSERT_TRUE(raise);
    // The address is that of the faulting instruction itself, hence false for the return address
    // flag. Limit 0 yields the full listing against which the cut ones are measured.
    const std::vector<std::string> whole = InstructionLines(report::Disassembly(raise->address, false, 0, symbolizer));
    const auto marked = std::find_if(whole.begin(), whole.end(), [](const std::string& l) { return l.starts_with(">"); });
    ASSERT_NE(marked, whole.end());
    // With nine lines and the mark at index 3, before is 3 and after is 5. The minimums below make
    // sure that limit 1 really has something to cut ahead of the mark and something to keep behind
    // it.
    const std::size_t before = marked - whole.begin(), after = whole.end() - marked - 1;
    ASSERT_GE(before, 2u);
    ASSERT_GE(after, 1u);
    EXPECT_TRUE(std::regex_search(whole.back(), std::regex(R"(  ret$)"))) << whole.back();
    for (std::size_t limit : {1u, 2u, 5u}) {
        const std::vector<std::string> cut =
            InstructionLines(report::Disassembly(raise->address, false, static_cast<int>(limit), symbolizer));
        // Each side is cut on its own and cannot give more than it has. With before 3 and after 5,
        // limit 2 gives 2 + 1 + 2 = 5 lines, and limit 5 gives 3 + 1 + 5 = 9, the whole function.
        const std::size_t expected = std::min(before, limit) + 1 + std::min(after, limit);
        ASSERT_EQ(cut.size(), expected) << "limit " << limit;
        // Cutting the front moves the marked line to index min(before, limit), and its text must
        // be unchanged.
        EXPECT_EQ(cut[std::min(before, limit)], *marked) << "limit " << limit;
    }
}

// A language exception's address is the return address of its throw: the
// call that ends there is the marked instruction.
TEST(ReportSections, ForAReturnAddressTheCallBeforeItIsMarked) {
    PrepareReportBuilding();
    report::Symbolizer symbolizer(::GetModuleHandleW(nullptr), ProgramSymbols());
    // FaultingFunction's call of CalledByTheFault, found in its code.
    const auto* code = reinterpret_cast<const std::uint8_t*>(test::AddressOf(&test::FaultingFunction));
    std::uintptr_t returnAddress = 0;
    // A near call is the byte E8 and a signed 32-bit distance, five bytes in all, and the distance
    // counts from the following instruction. The distance is copied with memcpy because it may be
    // unaligned.
    for (int i = 0; i < 64 && !returnAddress; ++i) {
        std::int32_t distance = 0;
        std::memcpy(&distance, code + i + 1, sizeof distance);
        const auto next = reinterpret_cast<std::uintptr_t>(code + i + 5);
        // An E8 byte can also occur inside another instruction, so the computed target must match
        // as well. For a call at 0x1000 with distance -0x105, next is 0x1005 and the target 0xF00.
        if (code[i] == 0xE8 && next + distance == test::AddressOf(&test::CalledByTheFault)) returnAddress = next;
    }
    ASSERT_NE(returnAddress, 0u) << "no call of CalledByTheFault";
    const std::string listing = report::Disassembly(returnAddress, true, 2, symbolizer);
    EXPECT_TRUE(listing.starts_with("FaultingFunction (")) << listing;
    // The call is five bytes long, so its line carries the return address minus 5, not the address
    // that was passed in.
    const std::regex call("\\n> " + report::HexAddress(returnAddress - 5) +
                          "  e8 [^\\n]* call [^\\n]*; CalledByTheFault\\n");
    EXPECT_TRUE(std::regex_search(listing, call)) << listing;
}

// Outside the program's table there is no function start: the listing falls
// in step with the code from a window before the address.
TEST(ReportSections, CodeWithoutSymbolsIsDisassembledAroundTheAddress) {
    PrepareReportBuilding();
    report::Symbolizer symbolizer(::GetModuleHandleW(nullptr), ProgramSymbols());
    const auto sleep = reinterpret_cast<std::uintptr_t>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "Sleep"));
    ASSERT_NE(sleep, 0u);
    const std::string listing = report::Disassembly(sleep, false, 3, symbolizer);
    EXPECT_TRUE(listing.starts_with("code around " + report::HexAddress(sleep) + " (kernel32.dll)")) << listing;
    // Sleep's address is the start of an instruction, so a listing that is in step with the code
    // has a line at exactly this address, and that line bears the mark.
    EXPECT_NE(listing.find("\n> " + report::HexAddress(sleep) + "  "), std::string::npos) << listing;
}

}  // namespace
}  // namespace crashrep
