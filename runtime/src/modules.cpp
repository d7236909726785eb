#include "runtime/modules.h"

#include <windows.h>

#include <vector>

#include "runtime/show_exception.h"

namespace runtime {
namespace {
struct ModuleState {
    std::vector<const Module*> initialized;
    std::vector<std::function<void()>> exitProcs;
};
ModuleState& State() {
    static ModuleState state;
    return state;
}
}  // namespace

void InitializeModules(std::span<const Module> modules) {
    auto& state = State();
    for (const Module& m : modules) {
        // Counted before it runs, so a failing module is finalised too.
        state.initialized.push_back(&m);
        try {
            if (m.initialize) m.initialize();
        } catch (...) {
            FinalizeModules();
            throw;
        }
    }
}

void FinalizeModules() {
    auto& state = State();
    while (!state.initialized.empty()) {
        const Module* m = state.initialized.back();
        state.initialized.pop_back();
        if (m->finalize) m->finalize();
    }
}

void AddExitProc(std::function<void()> proc) { State().exitProcs.push_back(std::move(proc)); }

void Halt(int exitCode) {
    auto& procs = State().exitProcs;
    while (!procs.empty()) {
        auto proc = std::move(procs.back());
        procs.pop_back();
        proc();
    }
    FinalizeModules();
    ::ExitProcess(static_cast<UINT>(exitCode));
}

void HandleUncaughtException(std::exception_ptr e) {
    // The program cannot go on: the loop was never reached, or has been left.
    ShowException(e, false);
    Halt(1);
}

}  // namespace runtime
