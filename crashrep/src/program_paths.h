// The program file's path and the names derived from it.
#pragma once
#include <string>

#include "runtime/program_file.h"
#include "runtime/text.h"

namespace crashrep {

using runtime::FromAnsi;
using runtime::ProgramPath;  // the executable's full path
using runtime::ToAnsi;       // 8-bit text in the system code page, as the report and the settings hold it

std::wstring ProgramFolder();    // its folder, without the final backslash
std::wstring ProgramFileName();  // "tarnwick.exe"
std::wstring ProgramBaseName();  // "tarnwick"

std::wstring FileNameOf(const std::wstring& path);  // the part after the last slash
// A relative path (no drive, no leading slash) taken in the program's folder;
// any other as it stands.
std::wstring InProgramFolder(const std::wstring& path);

}  // namespace crashrep
