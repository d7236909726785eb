// main() for test programs that need the application object and its modules, GDI+ among them.
#include <gtest/gtest.h>

#include "app_environment.h"
#include "glow_gdip.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new tarnwick::test::AppEnvironment({glow::GlowGDIPModule}));
    return RUN_ALL_TESTS();
}
