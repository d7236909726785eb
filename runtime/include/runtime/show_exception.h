// The run-time's show-exception routine: how an exception that nothing else
// handled is shown. The exception hook takes it first; without one, a plain
// message box until a higher layer puts its own way in place.
#pragma once
#include <exception>
#include <functional>
#include <string>

namespace runtime {

// The exception's message: an Exception's own, a standard exception's what().
std::wstring MessageOf(std::exception_ptr e);

using ShowExceptionProc = std::function<void(std::exception_ptr)>;
// Puts `proc` in force (none: the message box again) and returns the one it replaces.
ShowExceptionProc SetShowExceptionProc(ShowExceptionProc proc);
// The hook first, told whether the program can go on; without one, the way in
// force, or the message box.
void ShowException(std::exception_ptr e, bool canContinue = true);

}  // namespace runtime
