// GDI+ runs for the whole test program, as it does for the whole process.
#include <gtest/gtest.h>

#include "glow/gdip.h"

namespace {

class GdipEnvironment : public ::testing::Environment {
public:
    void SetUp() override { glow::GlowGDIP_Initialize(); }
    void TearDown() override { glow::GlowGDIP_Finalize(); }
};

// gtest owns registered environments.
const auto* const kGdip = ::testing::AddGlobalTestEnvironment(new GdipEnvironment);

}  // namespace
