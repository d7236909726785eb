/*
 * Opens, queries and changes registry keys through the replaceable call table. Every open resolves
 * its path to one below the root, asks the system for the new key, and only after success lets
 * Adopt swap handle and path together. The value methods work on that open key, so an OpenKey or
 * OpenKeyReadOnly must have succeeded before them; without one, they fail without a system call.
 */
#include "win32/registry.h"

#include <array>

#include "runtime/exceptions.h"

namespace win32 {

namespace {

const wchar_t kSetDataFailed[] = L"Failed to set data for '%s'";

// Narrowest last: a user who may only query values still gets the key open.
constexpr std::array<DWORD, 3> kReadOnlyMasks = {KEY_READ, KEY_READ & ~KEY_NOTIFY, KEY_QUERY_VALUE};

}  // namespace

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY root) {
    root_ = root;
    // The stored path belonged to the old root, so it must not serve as a base under the new one.
    CloseKey();
}

// Turns a caller's path into one below root_. With Software\App open, "Sub" becomes
// Software\App\Sub, "\Other" becomes Other, and an empty path names the open key again.
std::wstring TRegistry::SubKeyFor(const std::wstring& path) const {
    if (!path.empty() && path.front() == L'\\') return path.substr(1);
    if (!key_ || currentPath_.empty()) return path;
    if (path.empty()) return currentPath_;
    return currentPath_ + L'\\' + path;
}

void TRegistry::Adopt(HKEY key, std::wstring path) {
    // Closes the previous key, which stayed open until its replacement was there.
    key_.reset(key);
    currentPath_ = std::move(path);
}

bool TRegistry::OpenKey(const std::wstring& path, bool canCreate) {
    std::wstring subKey = SubKeyFor(path);
    RegistryApi& api = ActiveRegistryApi();
    HKEY opened = nullptr;
    LSTATUS status;
    if (canCreate) {
        DWORD disposition = 0;
        status = api.RegCreateKeyExW(root_, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_,
                                     nullptr, &opened, &disposition);
    } else {
        status = api.RegOpenKeyExW(root_, subKey.c_str(), 0, access_, &opened);
    }
    if (status != ERROR_SUCCESS) return false;
    Adopt(opened, std::move(subKey));
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::wstring& path) {
    std::wstring subKey = SubKeyFor(path);
    RegistryApi& api = ActiveRegistryApi();
    for (DWORD mask : kReadOnlyMasks) {
        HKEY opened = nullptr;
        if (api.RegOpenKeyExW(root_, subKey.c_str(), 0, mask, &opened) == ERROR_SUCCESS) {
            // Set only on success; later OpenKey calls then ask for this narrower access as well.
            access_ = mask;
            Adopt(opened, std::move(subKey));
            return true;
        }
    }
    return false;
}

void TRegistry::CloseKey() {
    if (!key_) return;
    // Flushing needs the handle, so it comes before the reset.
    if (!lazyWrite_) ActiveRegistryApi().RegFlushKey(key_.get());
    key_.reset();
    currentPath_.clear();
}

bool TRegistry::ValueExists(const std::wstring& name) {
    if (!key_) return false;
    DWORD type = 0;
    DWORD size = 0;
    // With no data buffer the system reports only type and size, so a value of whatever length
    // succeeds.
    return ActiveRegistryApi().RegQueryValueExW(key_.get(), name.c_str(), nullptr, &type, nullptr, &size) ==
           ERROR_SUCCESS;
}

void TRegistry::WriteBinaryData(const std::wstring& name, const void* buffer, DWORD size) {
    // Without an open key there is nothing to write to; that is a refused write as well.
    const LSTATUS status = key_ ? ActiveRegistryApi().RegSetValueExW(key_.get(), name.c_str(), 0, REG_BINARY,
                                                                     static_cast<const BYTE*>(buffer), size)
                                : ERROR_INVALID_HANDLE;
    if (status != ERROR_SUCCESS) throw ERegistryException(runtime::Format(kSetDataFailed, name), status);
}

bool TRegistry::DeleteValue(const std::wstring& name) {
    if (!key_) return false;
    return ActiveRegistryApi().RegDeleteValueW(key_.get(), name.c_str()) == ERROR_SUCCESS;
}

}  // namespace win32
