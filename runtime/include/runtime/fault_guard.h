// Makes system exceptions language exceptions. Every window procedure and
// thread start of ours runs its work under a guard, so that a fault is caught
// before it crosses the system's frames, which may swallow it (a kernel
// callback on 64-bit Windows) or cannot be unwound by our compiler (i686).
#pragma once
#include <utility>

namespace runtime {

// Runs fn(arg). A system exception that nothing inside fn handles (an access
// violation, a division by zero, a stack overflow ...) abandons fn's frames,
// without unwinding them, and is raised from here as the matching
// EExternalException, whose raise point is the fault's own. Language
// exceptions pass through unchanged.
void RunFaultGuarded(void (*fn)(void*), void* arg);

template <typename F>
void FaultGuarded(F&& f) {
    RunFaultGuarded([](void* p) { (*static_cast<std::remove_reference_t<F>*>(p))(); }, &f);
}

}  // namespace runtime
