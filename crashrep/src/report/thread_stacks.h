// The call stacks of the process's other threads, walked while each is held
// for a moment, and the text of a call stack.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "crashrep/stack_line.h"
#include "symbolizer.h"

namespace crashrep::report {

struct ThreadStack {
    static constexpr int kMaxFrames = 128;
    DWORD threadId = 0;
    bool captured = false;  // false: the thread could not be held (it has ended)
    int frameCount = 0;
    std::array<std::uintptr_t, kMaxFrames> frames{};  // frames[0]: the thread's next instruction
};

// The ids of this process's threads, as the system lists them.
std::vector<DWORD> ProcessThreadIds();

// Walks each listed thread but the calling one: open, suspend, read its
// registers and stack bounds, walk, resume. Every buffer is the caller's, so
// nothing is allocated while a thread is suspended (it may hold the heap lock).
void CaptureThreadStacks(std::span<ThreadStack> stacks);

// One line per frame, by FormatStackLine. frames[0] is an instruction unless
// `firstIsReturnAddress`; every later frame is a return address.
std::string FormatCallStack(std::span<const std::uintptr_t> frames, bool firstIsReturnAddress, Symbolizer& symbolizer,
                            const StackLineOptions& options);

}  // namespace crashrep::report
