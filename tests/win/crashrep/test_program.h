// What the report tests stand on: the test program's own functions, named in
// the program symbol table that this program provides in place of the
// embedded one, and settings of the tests' choosing.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "crashrep/settings.h"

namespace crashrep::test {

// The folder stands in the table, as a build's would; reports show only the file name.
inline constexpr const char* kSourcePath = "C:/build/tests/win/crashrep/test_program.cpp";
inline constexpr const char* kSourceFile = "test_program.cpp";

// Calls CalledByTheFault, then reads address 0.
void FaultingFunction();
void CalledByTheFault();
// A different place to fault from.
void OtherFaultingFunction();
// Waits for the event; a thread that does so shows up in the reports.
void BlockedWaiting(HANDLE event);

// The functions' addresses, as the table holds them.
std::uintptr_t AddressOf(void (*function)());

// Settings with these stored, every other setting at its default.
Settings SettingsWith(std::vector<std::pair<std::string, std::variant<bool, std::int32_t, std::string>>> stored = {});

}  // namespace crashrep::test
