/*
 * Keeps the table in force in a function-local static, filled from the system at first use;
 * ScopedShellApi swaps it and puts it back, so nested scopes must end in reverse order.
 */
#include "shell_api.h"

#include <utility>

namespace crashrep {

ShellApi SystemShellApi() {
    ShellApi api;
    api.ShellExecuteExA = &::ShellExecuteExA;
    api.Beep = &::Beep;
    return api;
}

ShellApi& ActiveShellApi() {
    static ShellApi active = SystemShellApi();
    return active;
}

ScopedShellApi::ScopedShellApi(ShellApi replacement) : saved_(std::exchange(ActiveShellApi(), std::move(replacement))) {}

ScopedShellApi::~ScopedShellApi() { ActiveShellApi() = std::move(saved_); }

}  // namespace crashrep
