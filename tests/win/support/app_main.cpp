// main() for test programs that need the application object and its modules.
#include <gtest/gtest.h>

#include "app_environment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new tarnwick::test::AppEnvironment());
    return RUN_ALL_TESTS();
}
