// The program file's path and the names derived from it.
#pragma once
#include <string>

#include "runtime/program_file.h"
#include "runtime/text.h"

namespace crashrep {

using runtime::FromAnsi;
using runtime::ProgramPath;  // the executable's full path
using runtime::ToAnsi;       // 8-bit text in the system code page, as the report and the settings hold it

using runtime::FileNameOf;
using runtime::ProgramBaseName;
using runtime::ProgramFileName;
using runtime::ProgramFolder;

// A relative path (no drive, no leading slash) taken in the program's folder;
// any other as it stands.
std::wstring InProgramFolder(const std::wstring& path);

}  // namespace crashrep
