// The "callstack crc" line: zlib's crc32 over the location, the top eight
// frames and the whole stack. The expected values were worked out apart from
// this code, over each frame's lower-cased module name, a zero byte and its
// offset as eight little-endian bytes.
#include <gtest/gtest.h>

#include <vector>

#include "crashrep/callstack_crc.h"

namespace crashrep {
namespace {

std::vector<ModuleAddress> TenFrames(const char* module) {
    std::vector<ModuleAddress> frames;
    for (std::uint64_t i = 0; i < 10; ++i) frames.push_back({module, 0x1a2b + i * 0x100});
    return frames;
}

TEST(CallstackCrc, ChecksumsCoverTheLocationTheTopEightAndTheWholeStack) {
    const auto frames = TenFrames("tarnwick.exe");
    EXPECT_EQ(FormatCallstackCrcs(ComputeCallstackCrcs(frames)), "1e813ad0-ff9b0258-9dff74e7");

    auto deeper = frames;
    deeper[9].offset = 0x9999;  // below the top: only the whole-stack checksum changes
    EXPECT_EQ(FormatCallstackCrcs(ComputeCallstackCrcs(deeper)), "1e813ad0-ff9b0258-8d29b5d3");

    auto otherTop = frames;
    otherTop[7].offset += 1;
    const CallstackCrcs a = ComputeCallstackCrcs(frames), b = ComputeCallstackCrcs(otherTop);
    EXPECT_EQ(a.location, b.location);
    EXPECT_NE(a.top, b.top);
    EXPECT_NE(a.whole, b.whole);
}

TEST(CallstackCrc, TheModuleNamesCaseDoesNotCountButTheModuleDoes) {
    const auto frames = TenFrames("tarnwick.exe");
    EXPECT_EQ(ComputeCallstackCrcs(TenFrames("TARNWICK.EXE")), ComputeCallstackCrcs(frames));
    EXPECT_NE(ComputeCallstackCrcs(TenFrames("other.dll")).location, ComputeCallstackCrcs(frames).location);
}

TEST(CallstackCrc, ShortAndEmptyStacks) {
    const std::vector<ModuleAddress> one{{"tarnwick.exe", 0x1a2b}};
    const CallstackCrcs c = ComputeCallstackCrcs(one);
    EXPECT_EQ(c.location, 0x1e813ad0u);
    EXPECT_EQ(c.top, c.location);
    EXPECT_EQ(c.whole, c.location);
    EXPECT_EQ(FormatCallstackCrcs(ComputeCallstackCrcs({})), "00000000-00000000-00000000");
}

}  // namespace
}  // namespace crashrep
