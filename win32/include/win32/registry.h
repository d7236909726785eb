// The class library's registry object: one open key under a chosen root, opened by path.
// Every system call goes through ActiveRegistryApi(), so tests can watch and steer it.
#pragma once
#include <windows.h>
#include <string>

#include "runtime/exceptions.h"
#include "win32/handles.h"
#include "win32/registry_api.h"

namespace win32 {

// A registry operation that the system refused, with the status it answered.
class ERegistryException : public runtime::Exception {
public:
    ERegistryException(std::wstring message, LSTATUS status) : Exception(std::move(message)), status_(status) {}
    LSTATUS Status() const noexcept { return status_; }
    const wchar_t* ClassName() const noexcept override { return L"ERegistryException"; }
    bool InheritsFrom(std::wstring_view className) const noexcept override {
        return className == L"ERegistryException" || Exception::InheritsFrom(className);
    }
    std::optional<std::uint32_t> StatusCode() const noexcept override { return static_cast<std::uint32_t>(status_); }

private:
    LSTATUS status_;
};

// An open key owned by its holder and closed through the registry table in force.
using unique_registry_key = unique_handle<HKEY, CloseRegistryKey>;

class TRegistry {
public:
    // Root HKEY_CURRENT_USER, access KEY_ALL_ACCESS, lazy writing on; no system call.
    TRegistry() = default;
    // Closes a key that is still open.
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const noexcept { return root_; }
    // Stores the root and closes any open key.
    void SetRootKey(HKEY root);

    DWORD Access() const noexcept { return access_; }
    void SetAccess(DWORD access) noexcept { access_ = access; }

    // Off: closing a key flushes it first.
    bool LazyWrite() const noexcept { return lazyWrite_; }
    void SetLazyWrite(bool lazy) noexcept { lazyWrite_ = lazy; }

    HKEY CurrentKey() const noexcept { return key_.get(); }
    // The open key's path below the root, without a leading backslash; empty when none is open.
    const std::wstring& CurrentPath() const noexcept { return currentPath_; }

    // A path with a leading backslash is taken from the root; any other path from the open key.
    // canCreate false: one RegOpenKeyExW with Access(), a missing key stays missing.
    // canCreate true: RegCreateKeyExW with Access().
    // On success the new key replaces the open one; on failure the object is left as it was.
    bool OpenKey(const std::wstring& path, bool canCreate);
    // Tries KEY_READ, then KEY_READ without change notification, then KEY_QUERY_VALUE; the mask
    // that opens the key becomes Access(). On failure the object is left as it was.
    bool OpenKeyReadOnly(const std::wstring& path);
    void CloseKey();

    // Asks only for the value's type and size; false for every failure and without an open key.
    bool ValueExists(const std::wstring& name);
    // Replaces any value of that name; throws ERegistryException when the system refuses.
    void WriteBinaryData(const std::wstring& name, const void* buffer, DWORD size);
    // True exactly when the system deleted the value.
    bool DeleteValue(const std::wstring& name);

private:
    std::wstring SubKeyFor(const std::wstring& path) const;
    void Adopt(HKEY key, std::wstring path);

    HKEY root_ = HKEY_CURRENT_USER;
    DWORD access_ = KEY_ALL_ACCESS;
    bool lazyWrite_ = true;
    unique_registry_key key_;
    std::wstring currentPath_;
};

}  // namespace win32
