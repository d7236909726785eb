#include "program_paths.h"

#include <windows.h>

namespace crashrep {

std::wstring ProgramFolder() {
    const std::wstring path = ProgramPath();
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring FileNameOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring ProgramFileName() { return FileNameOf(ProgramPath()); }

std::wstring InProgramFolder(const std::wstring& path) {
    const bool relative =
        !(path.size() >= 2 && path[1] == L':') && (path.empty() || (path[0] != L'\\' && path[0] != L'/'));
    return relative ? ProgramFolder() + L"\\" + path : path;
}

std::wstring ProgramBaseName() {
    const std::wstring name = ProgramFileName();
    const auto dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace crashrep
