/*
 * Boils a call stack down to three checksums, over its first frame, its first kTopFrames frames
 * and the whole, so stacks can be compared at growing depth, and prints them as one text.
 */
#include "crashrep/callstack_crc.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "text_util.h"

namespace crashrep {

namespace {

// Each frame adds its lower-cased module name, a zero byte and its offset as
// eight little-endian bytes.
std::uint32_t CrcOf(std::span<const ModuleAddress> frames) {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const ModuleAddress& f : frames) {
        std::string bytes = detail::ToLowerAscii(f.module);
        bytes.push_back('\0');
        // Shifting fixes the byte order on every machine: offset 0x1234 adds 34 12 and six zero
        // bytes.
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(f.offset >> (8 * i)));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace

CallstackCrcs ComputeCallstackCrcs(std::span<const ModuleAddress> frames) {
    // The minimum keeps first() within a short stack; an empty one gives 0 for all three.
    return {CrcOf(frames.first(std::min<std::size_t>(frames.size(), 1))),
            CrcOf(frames.first(std::min(frames.size(), kTopFrames))), CrcOf(frames)};
}

std::string FormatCallstackCrcs(const CallstackCrcs& c) {
    // Three times eight digits, two hyphens and the closing zero take 27 bytes.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%08x-%08x-%08x", static_cast<unsigned>(c.location),
                  static_cast<unsigned>(c.top), static_cast<unsigned>(c.whole));
    return buffer;
}

}  // namespace crashrep
