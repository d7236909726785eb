/*
 * Runs ParseDecodedLines over a sample of objdump's line table and compares the rows, in order,
 * with a hand-written list. A second test feeds it malformed rows, which must raise
 * ToolOutputError rather than be skipped. Text ahead of the first table heading is treated more
 * loosely and yields no rows.
 */
#include <gtest/gtest.h>

#include "decoded_lines.h"
#include "tool_text.h"

namespace tarnwick::symgen {
namespace {

// Shaped as `objdump -w --dwarf=decodedline` prints it, trailing spaces included.
constexpr const char* kSample = R"(
tarnwick.stage1.exe:     file format pei-x86-64

Contents of the .debug_line section:

CU: ./mingw-w64-crt/crt/ucrtexe.c:
File name                            Line number    Starting address    View    Stmt
crtexe.c                                     118         0x140001000               x
crtexe.c                                     118         0x140001000       1
crtexe.c                                     351         0x14000101b        
crtexe.c                                       -         0x140001504

CU: /work/app/tarnwick_u.cpp:
File name                            Line number    Starting address    View    Stmt
exceptions.h                                  19                   0       1       x
exceptions.h                                  12                   0               x
tarnwick_u.cpp                                33         0x140002160               x

/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++/bits/basic_string.h:
basic_string.h                              4017         0x140002166               x

/work/app/a folder/my long source file with spaces.cpp:
sub/my long source file with spaces.cpp          7         0x140002170       2       x
)";

TEST(DecodedLines, ReadsEachRowWithTheBaseNameOfItsFile) {
    const std::vector<LineRow> expected{
        {"crtexe.c", 118, 0x140001000, false},
        {"crtexe.c", 118, 0x140001000, false},
        {"crtexe.c", 351, 0x14000101b, false},
        {"crtexe.c", 0, 0x140001504, true},
        {"exceptions.h", 19, 0, false},  // code the linker dropped
        {"exceptions.h", 12, 0, false},
        {"tarnwick_u.cpp", 33, 0x140002160, false},
        {"basic_string.h", 4017, 0x140002166, false},
        {"my long source file with spaces.cpp", 7, 0x140002170, false},
    };
    EXPECT_EQ(ParseDecodedLines(kSample), expected);
}

TEST(DecodedLines, RefusesRowsItCannotRead) {
    // The heading puts the parser inside a table, where a bad row is an error.
    const std::string table = "CU: a.cpp:\nFile name  Line number  Starting address  View  Stmt\n";
    // The sample accepts a bare 0 as an address, yet 1000 without its 0x is refused here.
    // 99999999999 exceeds 4294967295, the largest 32-bit value.
    for (const char* row : {
             "a.cpp    12",                   // no address
             "a.cpp  1x2  0x1000  x",         // not a line number
             "0x1000",                        // neither file nor line
             "a.cpp  99999999999  0x1000",    // a line past 32 bits
             "a.cpp  12  1000  x",            // an address without its 0x
         }) {
        EXPECT_THROW(ParseDecodedLines(table + row + "\n"), ToolOutputError) << row;
    }
    // Before the first table nothing is a row.
    EXPECT_TRUE(ParseDecodedLines("tarnwick.exe:     file format pei-i386\n\nContents of the .debug_line section:\n").empty());
}

}  // namespace
}  // namespace tarnwick::symgen
