// The advapi32 registry calls that TRegistry makes, gathered in one replaceable table,
// so tests can watch the calls and change single results while Wine's registry answers the rest.
#pragma once
#include <windows.h>
#include <functional>

namespace win32 {

// One member per system call, with the system call's name and parameters.
struct RegistryApi {
    std::function<LSTATUS(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result)> RegOpenKeyExW;
    std::function<LSTATUS(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                          REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition)>
        RegCreateKeyExW;
    std::function<LSTATUS(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)>
        RegQueryValueExW;
    std::function<LSTATUS(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size)>
        RegSetValueExW;
    std::function<LSTATUS(HKEY key, LPCWSTR valueName)> RegDeleteValueW;
    std::function<LSTATUS(HKEY key)> RegCloseKey;
    std::function<LSTATUS(HKEY key)> RegFlushKey;
};

// The real advapi32 functions.
RegistryApi SystemRegistryApi();

// The table in force; the system's unless a ScopedRegistryApi replaces it.
RegistryApi& ActiveRegistryApi();

// Puts a replacement in force for its lifetime and then restores the table it found.
// Scopes nest; destroy them in reverse order of creation.
class ScopedRegistryApi {
public:
    explicit ScopedRegistryApi(RegistryApi replacement);
    ~ScopedRegistryApi();
    ScopedRegistryApi(const ScopedRegistryApi&) = delete;
    ScopedRegistryApi& operator=(const ScopedRegistryApi&) = delete;

private:
    RegistryApi saved_;
};

// Closes a key through the table in force, so an owner's close is seen like any other call.
void CloseRegistryKey(HKEY key) noexcept;

}  // namespace win32
