/*
 * Checks how FormatStackLine builds one line of a call stack from a frame and its options. The
 * address comes first, in hex and padded to the width given, and the module, source position and
 * function follow as far as they are known. The cases take parts away one by one, and the expected
 * lines show that no stray separator stays behind.
 */
#include <gtest/gtest.h>

#include "crashrep/stack_line.h"

namespace crashrep {
namespace {

TEST(StackLine, ShowsWhatIsKnownAndLeavesTheRestOutCleanly) {
    // The relative parts are differences: 0x401a2b - 0x401a11 is 0x1a and 42 - 39 is 3, shown as
    // +0x1a and +3.
    const StackFrame full{0x401a2b, "C:\\Tarnwick\\tarnwick.exe", "tarnwick_u.cpp", 42, "Tftarnwick::WriteScancodeMap",
                          0x401a11, 39};
    const StackLineOptions i686{8, true, true};
    const struct {
        const char* name;
        StackFrame frame;
        StackLineOptions options;
        const char* line;
    } cases[] = {
        {"everything", full, i686, "00401a2b +0x1a tarnwick.exe tarnwick_u.cpp:42 +3 Tftarnwick::WriteScancodeMap"},
        {"x86_64 width", {0x140001a2b, "tarnwick.exe", "", 0, "f", 0x140001a2b, 0}, {16, true, true},
         "0000000140001a2b +0x0 tarnwick.exe f"},
        {"relative parts switched off", full, {8, false, false},
         "00401a2b tarnwick.exe tarnwick_u.cpp:42 Tftarnwick::WriteScancodeMap"},
        {"address only", {0x7ffe0000, "", "", 0, "", std::nullopt, 0}, i686, "7ffe0000"},
        {"module only", {0x77001234, "ntdll.dll", "", 0, "", std::nullopt, 0}, i686, "77001234 ntdll.dll"},
        {"function without source", {0x401a2b, "tarnwick.exe", "", 42, "g", 0x401a00, 40}, i686,
         "00401a2b +0x2b tarnwick.exe g"},
        {"file without line", {0x401a2b, "tarnwick.exe", "a.cpp", 0, "g", std::nullopt, 40}, i686,
         "00401a2b tarnwick.exe a.cpp g"},
        {"line before the function's first line", {0x401a2b, "tarnwick.exe", "a.cpp", 7, "g", 0x401a2c, 9}, i686,
         "00401a2b tarnwick.exe a.cpp:7 g"},
        {"line without the function's first line", {0x401a2b, "m.dll", "a.cpp", 7, "", std::nullopt, 0}, i686,
         "00401a2b m.dll a.cpp:7"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatStackLine(c.frame, c.options), c.line) << c.name;
}

}  // namespace
}  // namespace crashrep
