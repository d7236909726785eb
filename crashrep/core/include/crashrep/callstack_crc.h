// The three checksums of the report's "callstack crc" line, by which a repeated
// exception is recognised: 1 over the exception's location, 2 over the top of
// the raising thread's stack, 3 over its whole stack. Module-relative
// addresses keep them the same from one run to the next.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace crashrep {

struct ModuleAddress {
    std::string_view module;  // the module's file name; its case does not count
    std::uint64_t offset = 0;  // the address relative to the module's base
};

struct CallstackCrcs {
    std::uint32_t location = 0;
    std::uint32_t top = 0;
    std::uint32_t whole = 0;
    bool operator==(const CallstackCrcs&) const = default;
};

inline constexpr std::size_t kTopFrames = 8;

// The raising thread's frames from the raise point on: frames[0] is the
// exception's location, the top is the first kTopFrames frames.
CallstackCrcs ComputeCallstackCrcs(std::span<const ModuleAddress> frames);

// "1a2b3c4d-00ff00ff-deadbeef": eight lower-case hex digits each.
std::string FormatCallstackCrcs(const CallstackCrcs& crcs);

}  // namespace crashrep
