// The program file that this process runs.
#pragma once
#include <string>

namespace runtime {

// Its full path, however long.
std::wstring ProgramPath();

}  // namespace runtime
