// What the crash reporter's tests share: the compiled settings resource and
// settings streams of a test's own (crashrep_test/settings_stream.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "crashrep/settings.h"
#include "crashrep_test/settings_stream.h"

namespace crashrep::test {

// The bytes of TCRASHREP as the build compiled them; fails the test when the
// file is missing.
std::vector<std::uint8_t> SettingsResource();
Settings ProgramSettings();

}  // namespace crashrep::test
