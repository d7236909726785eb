// The program file's path and the names derived from it.
#pragma once
#include <string>

namespace crashrep {

std::wstring ProgramPath();      // the executable's full path
std::wstring ProgramFolder();    // its folder, without the final backslash
std::wstring ProgramFileName();  // "tarnwick.exe"
std::wstring ProgramBaseName();  // "tarnwick"

// 8-bit text in the system code page, as the report and the settings hold it, and back.
std::string ToAnsi(std::wstring_view text);
std::wstring FromAnsi(std::string_view text);

}  // namespace crashrep
