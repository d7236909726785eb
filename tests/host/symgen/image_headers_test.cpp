/*
 * Feeds objdump text to ParseSectionHeaders and ParseImageBase and checks the numbers they
 * extract. Both read hexadecimal without a 0x prefix, and both throw ToolOutputError when what
 * they look for is absent.
 */
#include <gtest/gtest.h>

#include "image_headers.h"
#include "tool_text.h"

namespace tarnwick::symgen {
namespace {

TEST(ImageHeaders, ListsTheSectionsAndWhichHoldCode) {
    const char* text = R"(
tarnwick.stage1.exe:     file format pei-x86-64

Sections:
Idx Name          Size      VMA               LMA               File off  Algn
  0 .text         00064690  0000000140001000  0000000140001000  00000600  2**4
                  CONTENTS, ALLOC, LOAD, READONLY, CODE, DATA
  1 .data         00000400  0000000140066000  0000000140066000  00064e00  2**4
                  CONTENTS, ALLOC, LOAD, DATA
  5 .bss          00001020  0000000140080000  0000000140080000  00000000  2**4
                  ALLOC
 12 .debug_line   0000bf35  0000000140060000  0000000140060000  00057600  2**0
                  CONTENTS, READONLY, DEBUGGING
 13 .init         00000010  0000000140090000  0000000140090000  00070000  2**2
                  CONTENTS, ALLOC, LOAD, READONLY, CODE
)";
    // The address comes from the VMA column and the size from Size. The last field follows the
    // CODE flag on the section's second line, not the name, so .init counts as code too. The index
    // numbers may have gaps, as from 1 to 5.
    const std::vector<ImageSection> expected{
        {".text", 0x140001000, 0x64690, true},        {".data", 0x140066000, 0x400, false},
        {".bss", 0x140080000, 0x1020, false},         {".debug_line", 0x140060000, 0xbf35, false},
        {".init", 0x140090000, 0x10, true},
    };
    EXPECT_EQ(ParseSectionHeaders(text), expected);
    // A heading with no sections under it is an error, not an empty list.
    EXPECT_THROW(ParseSectionHeaders("tarnwick.exe:     file format pei-i386\n\nSections:\n"), ToolOutputError);
}

TEST(ImageHeaders, ReadsThePreferredBaseOfEitherKindOfImage) {
    EXPECT_EQ(ParseImageBase("Magic\t\t\t010b\t(PE32)\nImageBase\t\t00400000\nSectionAlignment\t00001000\n"), 0x400000u);
    EXPECT_EQ(ParseImageBase("Magic\t\t\t020b\t(PE32+)\nImageBase\t\t0000000140000000\n"), 0x140000000u);
    // BaseOfCode must not be taken for the missing ImageBase.
    EXPECT_THROW(ParseImageBase("Magic\t\t\t010b\t(PE32)\nBaseOfCode\t\t00001000\n"), ToolOutputError);
}

}  // namespace
}  // namespace tarnwick::symgen
