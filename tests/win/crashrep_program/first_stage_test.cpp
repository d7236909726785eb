/*
 * Checks on the running executable itself that placeholder resources, though present, yield no
 * symbol table and make the file check answer "not stamped" instead of "damaged".
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "file_check.h"
#include "program_file.h"
#include "program_symbols.h"
#include "resource_bytes.h"

namespace {

// The first stage carries both resources, as placeholders: no table, no checksum.
TEST(FirstStage, CarriesPlaceholdersThatGiveNoTableAndNoCheck) {
    HMODULE exe = ::GetModuleHandleW(nullptr);
    EXPECT_FALSE(crashrep::ResourceBytes(exe, L"EXCEPT", crashrep::kCrashRepResourceType).empty());
    // The same size as in a stamped program.
    EXPECT_EQ(crashrep::ResourceBytes(exe, L"CALIBRATE", crashrep::kCrashRepResourceType).size(), 20u);
    EXPECT_EQ(crashrep::ProgramSymbols(), nullptr);
    EXPECT_EQ(crashrep::CheckProgramFile(crashrep::test::OwnFile().wstring()), crashrep::FileCheck::NotStamped);
}

}  // namespace
