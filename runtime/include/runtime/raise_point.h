// Where an exception was raised, taken at the raise: the processor state, the
// return addresses of the raising thread's stack and the bytes at its stack
// pointer. Fixed size, so it can be filled where no memory may be allocated.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace runtime {

struct StackBounds {
    std::uintptr_t low = 0;   // the lowest address in use (the stack's limit)
    std::uintptr_t high = 0;  // one past the highest (the stack's base)
    bool Contains(std::uintptr_t at, std::size_t size) const { return at >= low && at <= high && size <= high - at; }
};

// The calling thread's information block.
NT_TIB* CurrentThreadInformation();
// The calling thread's stack, from its information block.
StackBounds CurrentThreadStack();

struct RaisePoint {
    static constexpr int kMaxFrames = 64;
    static constexpr std::size_t kStackBytes = 2048;

    DWORD threadId = 0;
    DWORD code = 0;                 // the system's exception code; 0 for a language exception
    std::uintptr_t address = 0;     // the raise's instruction (a fault) or return address (a throw)
    ULONG_PTR faultInfo[2] = {};    // an access violation's kind (0 read, 1 write, 8 execute) and address
    CONTEXT context{};              // the registers at the raise
    std::uintptr_t frames[kMaxFrames] = {};
    int frameCount = 0;             // frames[0] is `address`
    std::uintptr_t stackAddress = 0;  // where `stack` was read: the stack pointer at the raise
    std::size_t stackSize = 0;
    std::uint8_t stack[kStackBytes] = {};
};

// Walks the stack from `context` (which it changes), writing return addresses to
// frames, frames[0] being the context's instruction. Every step must stay within
// `bounds` and raise the stack pointer, and the walk stops at `max` frames, so a
// broken or endless stack ends the walk. Allocates nothing.
int WalkStack(CONTEXT& context, const StackBounds& bounds, std::uintptr_t* frames, int max);

// The context's stack pointer (Rsp or Esp).
std::uintptr_t StackPointerOf(const CONTEXT& context);

// Fills `point` from a context of the calling thread: the walk and the stack bytes.
// The walk works on `scratch`, so that nothing this size lands on the stack:
// after a stack overflow only a few pages remain.
void RecordRaisePoint(RaisePoint& point, const CONTEXT& context, const StackBounds& bounds, CONTEXT& scratch);
// The same with a scratch context of its own, where the stack has room.
void RecordRaisePoint(RaisePoint& point, const CONTEXT& context, const StackBounds& bounds);

}  // namespace runtime
