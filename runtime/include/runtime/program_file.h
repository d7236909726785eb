// The program file that this process runs, and the other modules it has loaded.
#pragma once
#include <windows.h>

#include <string>

namespace runtime {

// A loaded module's full path, however long; empty when the system cannot tell.
std::wstring ModulePath(HMODULE module);

// The executable's full path, however long.
std::wstring ProgramPath();

}  // namespace runtime
