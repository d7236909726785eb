/*
 * Puts the program's folder before a path that has neither a drive letter nor a leading slash.
 */
#include "program_paths.h"

#include <windows.h>

namespace crashrep {

std::wstring InProgramFolder(const std::wstring& path) {
    const bool relative =
        !(path.size() >= 2 && path[1] == L':') && (path.empty() || (path[0] != L'\\' && path[0] != L'/'));
    return relative ? ProgramFolder() + L"\\" + path : path;
}

}  // namespace crashrep
