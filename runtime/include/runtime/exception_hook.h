// Every entry point where an exception that the program did not handle arrives
// (the class library's handler, the show-exception routines, the last chance,
// the start of a thread) hands it to one hook: the crash reporter's, once it
// has taken them over. Each entry point says whether the program can go on.
#pragma once
#include <exception>
#include <functional>

namespace runtime {

using ExceptionHook = std::function<void(std::exception_ptr e, bool canContinue)>;

// Puts `hook` in force (none: each entry point's own way again) and returns the one it replaces.
ExceptionHook SetExceptionHook(ExceptionHook hook);

// Hands the exception to the hook; false when none is in force, and the entry
// point then shows it its own way. A hook returns when the program goes on.
bool HandOverException(std::exception_ptr e, bool canContinue);

}  // namespace runtime
