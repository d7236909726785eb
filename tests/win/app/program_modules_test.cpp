// The crash reporter is in place before the class library and leaves after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_modules.h"

namespace {

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const runtime::Module& m : ProgramModules()) names.emplace_back(m.name);
    return names;
}

TEST(ProgramModules, TheCrashReporterComesRightAfterTheRuntimeCoreAndBeforeTheClassLibrary) {
    const auto names = Names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "System");
    EXPECT_EQ(names[1], "crashRep");
    EXPECT_EQ(names[2], "Forms") << "finalised in reverse, the class library goes before the crash reporter";
}

}  // namespace
