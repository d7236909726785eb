// The module table: each linked module's initialisation and finalisation, run in
// a fixed order at start-up and in reverse at halt.
#pragma once
#include <exception>
#include <functional>
#include <span>

namespace runtime {

struct Module {
    const char* name;
    void (*initialize)();  // may be null
    void (*finalize)();    // may be null; must cope with a partial initialisation
};

// Initialises the modules in order. When one fails, those already initialised,
// the failing one included, are finalised in reverse order and the failure goes on.
void InitializeModules(std::span<const Module> modules);
// Finalises the initialised modules in reverse order (once).
void FinalizeModules();

// Runs before the finalisations at halt (the application's windows go first).
void AddExitProc(std::function<void()> proc);

// Exit procedures, finalisations, then ExitProcess with the exit code.
[[noreturn]] void Halt(int exitCode = 0);

// The outermost handler: an exception that left the start-up routine is shown,
// then the process halts with exit code 1 (the loop was never reached).
[[noreturn]] void HandleUncaughtException(std::exception_ptr e);

// The run-time core's data, taken once at process start.
int StartupShowCommand();
extern const Module RuntimeCoreModule;

}  // namespace runtime
