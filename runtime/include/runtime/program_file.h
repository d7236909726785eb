// The program file that this process runs, and the other modules it has loaded.
#pragma once
#include <windows.h>

#include <string>

namespace runtime {

// A loaded module's full path, however long; empty when the system cannot tell.
std::wstring ModulePath(HMODULE module);

// The executable's full path, however long.
std::wstring ProgramPath();

std::wstring FileNameOf(const std::wstring& path);  // the part after the last slash
std::wstring ProgramFolder();                       // its folder, without the final backslash
std::wstring ProgramFileName();                     // "tarnwick.exe"
std::wstring ProgramBaseName();                     // "tarnwick"

}  // namespace runtime
