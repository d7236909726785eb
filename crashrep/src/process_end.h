// The ends of "close application" and "restart application": the process
// ends at once with its exit code; the program's own shut-down does not run.
#pragma once

namespace crashrep {

inline constexpr unsigned kCloseExitCode = 1;
inline constexpr unsigned kRestartExitCode = 2;

[[noreturn]] void CloseProgram();
// Starts the program anew, by its own full path and with the command line
// unchanged (never through a search of the path), then ends this process.
[[noreturn]] void RestartProgram();

}  // namespace crashrep
