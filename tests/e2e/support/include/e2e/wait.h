// Bounded polling: the tests wait for a condition, never for a fixed time.
#pragma once
#include <windows.h>
#include <chrono>

namespace e2e {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Polls `holds` every `step` until it returns true or `timeout` has passed.
// Returns the last answer, so a condition that turns true at the deadline counts.
template <typename Pred>
bool wait_until(Pred holds, milliseconds timeout = 5s, milliseconds step = 10ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (holds()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return holds();
        ::Sleep(static_cast<DWORD>(step.count()));
    }
}

}  // namespace e2e
