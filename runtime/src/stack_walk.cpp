/*
 * Records a thread's state at a raise: registers, return addresses and the raw bytes at the stack
 * pointer. RecordRaisePoint copies the context, lets WalkStack consume the scratch copy one Step
 * per frame, then copies the stack bytes. Step differs by platform: unwind tables on x86_64, the
 * frame-pointer chain on i686. Memory that Step reads itself is checked against the stack's bounds
 * first, since a damaged stack may hold any address.
 */
#include <algorithm>
#include <cstring>

#include "runtime/raise_point.h"

#ifdef _WIN64
extern "C" void ___chkstk_ms();
#endif

namespace runtime {
namespace {

#ifdef _WIN64
std::uintptr_t InstructionOf(const CONTEXT& c) { return c.Rip; }

// The stack probe has no unwind table; it keeps rax and rcx above the return address.
bool InStackProbe(std::uintptr_t ip) {
    const auto probe = reinterpret_cast<std::uintptr_t>(&___chkstk_ms);
    // The two pushes take one byte each, so the layout that Step expects holds from offset 2 on.
    return ip > probe + 1 && ip < probe + 64;
}

bool Step(CONTEXT& c, const StackBounds& bounds) {
    const std::uintptr_t sp = c.Rsp;
    if (InStackProbe(c.Rip)) {
        // Two saved registers of 8 bytes lie below the return address: it is at sp + 16, and the
        // caller's stack pointer is sp + 24.
        if (!bounds.Contains(sp, 24)) return false;
        c.Rip = *reinterpret_cast<const DWORD64*>(sp + 16);
        c.Rsp = sp + 24;
        return true;
    }
    DWORD64 imageBase = 0;
    // The unwinder rewrites `c` in place to the caller's state without running handlers. `bounds`
    // is not consulted here; WalkStack checks the new stack pointer before it goes on.
    if (PRUNTIME_FUNCTION entry = ::RtlLookupFunctionEntry(c.Rip, &imageBase, nullptr)) {
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, c.Rip, entry, &c, &handlerData, &establisher, nullptr);
        return true;
    }
    // Without an unwind table the function is a leaf: the return address is on top.
    if (!bounds.Contains(sp, 8)) return false;
    c.Rip = *reinterpret_cast<const DWORD64*>(sp);
    c.Rsp = sp + 8;
    return true;
}
#else
std::uintptr_t InstructionOf(const CONTEXT& c) { return c.Eip; }

// The frame-pointer chain: [ebp] the caller's ebp, [ebp + 4] the return address.
bool Step(CONTEXT& c, const StackBounds& bounds) {
    const std::uintptr_t bp = c.Ebp;
    // A function may use ebp as an ordinary register, so the value is tested before it is
    // followed.
    if (bp % 4 != 0 || !bounds.Contains(bp, 8)) return false;
    c.Eip = *reinterpret_cast<const DWORD*>(bp + 4);
    c.Ebp = *reinterpret_cast<const DWORD*>(bp);
    c.Esp = static_cast<DWORD>(bp + 8);
    return true;
}
#endif

}  // namespace

#ifdef _WIN64
std::uintptr_t StackPointerOf(const CONTEXT& c) { return c.Rsp; }
#else
std::uintptr_t StackPointerOf(const CONTEXT& c) { return c.Esp; }
#endif

// The block's own address stands in it; read directly, since the headers'
// inline reader trips the compiler's bounds warnings.
NT_TIB* CurrentThreadInformation() {
    NT_TIB* self;
#ifdef _WIN64
    asm("mov %%gs:0x30, %0" : "=r"(self));
#else
    asm("mov %%fs:0x18, %0" : "=r"(self));
#endif
    return self;
}

StackBounds CurrentThreadStack() {
    const NT_TIB* tib = CurrentThreadInformation();
    return {reinterpret_cast<std::uintptr_t>(tib->StackLimit), reinterpret_cast<std::uintptr_t>(tib->StackBase)};
}

int WalkStack(CONTEXT& context, const StackBounds& bounds, std::uintptr_t* frames, int max) {
    int n = 0;
    while (n < max) {
        const std::uintptr_t ip = InstructionOf(context), sp = StackPointerOf(context);
        // The frame is stored before stepping, so a failed step still keeps the last good address.
        if (ip == 0 || !bounds.Contains(sp, 0)) break;
        frames[n++] = ip;
        if (!Step(context, bounds)) break;
        // A caller's frame lies higher on the stack. Without this test a frame chain that points
        // to itself would fill all `max` entries.
        if (StackPointerOf(context) <= sp) break;
    }
    return n;
}

void RecordRaisePoint(RaisePoint& point, const CONTEXT& context, const StackBounds& bounds, CONTEXT& scratch) {
    point.threadId = ::GetCurrentThreadId();
    std::memcpy(&point.context, &context, sizeof context);
    std::memcpy(&scratch, &context, sizeof context);
    // The walk alters its context, so it gets the scratch copy and `point.context` keeps the
    // registers of the raise.
    point.frameCount = WalkStack(scratch, bounds, point.frames, RaisePoint::kMaxFrames);
    const std::uintptr_t sp = StackPointerOf(context);
    point.stackAddress = sp;
    // Contains comes first so that the subtraction cannot wrap. With 768 bytes left below the
    // base, 768 are copied instead of 2048.
    point.stackSize = bounds.Contains(sp, 0) ? std::min(RaisePoint::kStackBytes, bounds.high - sp) : 0;
    if (point.stackSize) std::memcpy(point.stack, reinterpret_cast<const void*>(sp), point.stackSize);
}

void RecordRaisePoint(RaisePoint& point, const CONTEXT& context, const StackBounds& bounds) {
    CONTEXT scratch;
    RecordRaisePoint(point, context, bounds, scratch);
}

}  // namespace runtime
