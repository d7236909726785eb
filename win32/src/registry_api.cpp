/*
 * Holds the process-wide table of registry calls, filled with the real functions on first use. A
 * scope swaps in its replacement and keeps the former table to put back.
 */
#include "win32/registry_api.h"

#include <utility>

namespace win32 {

RegistryApi SystemRegistryApi() {
    RegistryApi api;
    api.RegOpenKeyExW = &::RegOpenKeyExW;
    api.RegCreateKeyExW = &::RegCreateKeyExW;
    api.RegQueryValueExW = &::RegQueryValueExW;
    api.RegSetValueExW = &::RegSetValueExW;
    api.RegDeleteValueW = &::RegDeleteValueW;
    api.RegCloseKey = &::RegCloseKey;
    api.RegFlushKey = &::RegFlushKey;
    return api;
}

RegistryApi& ActiveRegistryApi() {
    static RegistryApi active = SystemRegistryApi();
    return active;
}

ScopedRegistryApi::ScopedRegistryApi(RegistryApi replacement)
    : saved_(std::exchange(ActiveRegistryApi(), std::move(replacement))) {}

ScopedRegistryApi::~ScopedRegistryApi() { ActiveRegistryApi() = std::move(saved_); }

// The table is looked up at closing time, which may differ from the one that opened the key.
void CloseRegistryKey(HKEY key) noexcept { ActiveRegistryApi().RegCloseKey(key); }

}  // namespace win32
