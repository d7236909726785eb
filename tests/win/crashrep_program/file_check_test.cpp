/*
 * Checks that a stamped program's file is found intact, in place and as a copy, and damaged once a
 * byte is changed or cut off. The test program is its own subject: its file is read into memory,
 * altered there, written out through FileCopy and handed to CheckProgramFile. The places to alter
 * are found by searching the file for bytes the running image holds, in its code and its
 * resources. The executable must be stamped before these tests run.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "file_check.h"
#include "program_file.h"
#include "resource_bytes.h"

namespace {

using crashrep::FileCheck;
using crashrep::test::UniqueOffset;

std::span<const std::uint8_t> OwnResource(const wchar_t* name) {
    return crashrep::ResourceBytes(::GetModuleHandleW(nullptr), name, crashrep::kCrashRepResourceType);
}

// Kept out of line so that it has a body whose bytes can be searched for in the file.
[[gnu::noinline]] int SomeCode(int x) { return x * 7 + 3; }

TEST(StampedProgram, ItsFileIsIntact) {
    EXPECT_EQ(crashrep::CheckProgramFile(crashrep::test::OwnFile().wstring()), FileCheck::Intact);
    const auto file = crashrep::test::ReadBytes(crashrep::test::OwnFile());
    // The same bytes under another path must pass as well.
    const crashrep::test::FileCopy copy(file);
    EXPECT_EQ(crashrep::CheckProgramFile(copy.Path().wstring()), FileCheck::Intact);
}

TEST(StampedProgram, OneChangedByteAnywhereDamagesItsFile) {
    const auto file = crashrep::test::ReadBytes(crashrep::test::OwnFile());
    ASSERT_GT(file.size(), 4096u);
    const std::span<const std::uint8_t> except = OwnResource(L"EXCEPT"), calibrate = OwnResource(L"CALIBRATE");
    ASSERT_GT(except.size(), 64u);
    // With 20 bytes, offset 18 used below still lies inside the resource.
    ASSERT_EQ(calibrate.size(), 20u);
    const auto* code = reinterpret_cast<const std::uint8_t*>(&SomeCode);

    const struct {
        const char* where;
        std::ptrdiff_t offset;
    } cases[] = {
        {"the headers", 0x40},
        {"the code", UniqueOffset(file, {code, 16})},
        {"the symbol table", UniqueOffset(file, except.subspan(except.size() / 2, 32))},
        {"the stamped checksum", UniqueOffset(file, calibrate) + 18},
        {"the last byte", static_cast<std::ptrdiff_t>(file.size()) - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_GE(c.offset, 0);
        auto damaged = file;
        // Flipping one bit changes the byte whatever its value was.
        damaged[static_cast<std::size_t>(c.offset)] ^= 0x10;
        const crashrep::test::FileCopy copy(damaged);
        EXPECT_EQ(crashrep::CheckProgramFile(copy.Path().wstring()), FileCheck::Damaged);
    }

    auto shorter = file;
    shorter.pop_back();
    const crashrep::test::FileCopy cut(shorter);
    EXPECT_EQ(crashrep::CheckProgramFile(cut.Path().wstring()), FileCheck::Damaged);
    // A file that cannot be opened counts as damaged, not as unstamped.
    EXPECT_EQ(crashrep::CheckProgramFile(L"Z:\\no\\such\\program.exe"), FileCheck::Damaged);
}

}  // namespace
