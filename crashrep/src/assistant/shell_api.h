// The two system calls of the screenshot page that reach outside the process,
// the shell's "edit" verb and the beep when it is refused, in one replaceable
// table: tests record the requests and refuse one.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>

namespace crashrep {

struct ShellApi {
    std::function<BOOL(SHELLEXECUTEINFOA* info)> ShellExecuteExA;
    std::function<BOOL(DWORD frequency, DWORD duration)> Beep;
};

// The real shell32 and kernel32 functions.
ShellApi SystemShellApi();

// The table in force; the system's unless a ScopedShellApi replaces it.
ShellApi& ActiveShellApi();

// Puts a replacement in force for its lifetime, then restores the table it found.
class ScopedShellApi {
public:
    explicit ScopedShellApi(ShellApi replacement);
    ~ScopedShellApi();
    ScopedShellApi(const ScopedShellApi&) = delete;
    ScopedShellApi& operator=(const ScopedShellApi&) = delete;

private:
    ShellApi saved_;
};

}  // namespace crashrep
