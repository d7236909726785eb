/*
 * Asks the system for a module's path and derives the folder, file name and base name from it by
 * plain text search. Nothing is cached: each call asks again.
 */
#include "runtime/program_file.h"

namespace runtime {

std::wstring ModulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A cut-off path returns the full buffer size, so only a smaller count proves it complete;
        // otherwise the buffer doubles, 260 to 520 to 1040.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring ProgramPath() { return ModulePath(nullptr); }

std::wstring FileNameOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring ProgramFolder() {
    const std::wstring path = ProgramPath();
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring ProgramFileName() { return FileNameOf(ProgramPath()); }

std::wstring ProgramBaseName() {
    const std::wstring name = ProgramFileName();
    // A name that starts with its only dot keeps it.
    const auto dot = name.find_last_of(L'.');
    // "a.b.exe" gives "a.b".
    return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace runtime
