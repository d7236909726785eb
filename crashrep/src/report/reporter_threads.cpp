/*
 * Keeps thread ids in a fixed table of atomics, which marking, unmarking and asking scan slot by
 * slot. Windows reuses thread ids, so a mark must be taken back, or a later thread with that id
 * would be missing from reports.
 */
#include "reporter_threads.h"

#include <array>
#include <atomic>

namespace crashrep {
namespace {

// A slot holds a thread id, 0 when free (no thread has the id 0).
std::array<std::atomic<DWORD>, 32> g_marked{};

}  // namespace

void MarkCrashReporterThread(DWORD threadId) {
    if (threadId == 0 || IsCrashReporterThread(threadId)) return;
    for (auto& slot : g_marked) {
        // Set anew for each slot, because a failed exchange overwrites it with the slot's value.
        DWORD expected = 0;
        if (slot.compare_exchange_strong(expected, threadId)) return;
    }
}

void UnmarkCrashReporterThread(DWORD threadId) {
    if (threadId == 0) return;
    for (auto& slot : g_marked) {
        DWORD expected = threadId;
        slot.compare_exchange_strong(expected, 0);
    }
}

bool IsCrashReporterThread(DWORD threadId) {
    if (threadId == 0) return false;
    for (const auto& slot : g_marked)
        if (slot.load() == threadId) return true;
    return false;
}

}  // namespace crashrep
