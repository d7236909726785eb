/*
 * Reads the compiled settings resource from the path in TARNWICK_CRASHREP_SETTINGS and, for
 * ProgramSettings, loads it into a Settings object.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace crashrep::test {

std::vector<std::uint8_t> SettingsResource() {
    std::ifstream in(TARNWICK_CRASHREP_SETTINGS, std::ios::binary);
    // A missing file fails the test, but the function still returns, with no bytes.
    EXPECT_TRUE(in) << "the compiled settings resource " << TARNWICK_CRASHREP_SETTINGS << " is missing";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Settings ProgramSettings() { return Settings(SettingsResource()); }

}  // namespace crashrep::test
