/*
 * Holds a per-program registry override from constructor to destructor, so the object must exist
 * before the program loads mapi32.
 */
#include "mapi_load_order.h"

#include <windows.h>
#include <shlwapi.h>

#include <stdexcept>

#include "win32/handles.h"

namespace mapi_record {

ScopedMapiLoadOrder::ScopedMapiLoadOrder(const std::wstring& exeName, const std::wstring& order)
    : program_(L"Software\\Wine\\AppDefaults\\" + exeName), key_(program_ + L"\\DllOverrides") {
    win32::unique_handle<HKEY, win32::detail::close_hkey> key;
    // Opens the key or creates it with its parents. The size counts the terminating null:
    // L"native" is 7 characters, 14 bytes.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                          nullptr) != ERROR_SUCCESS ||
        ::RegSetValueExW(key.get(), L"mapi32", 0, REG_SZ, reinterpret_cast<const BYTE*>(order.c_str()),
                         static_cast<DWORD>((order.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        throw std::runtime_error("cannot set the mapi32 load order");
}

// Works from the inside out: program_ cannot be empty while DllOverrides is still under it.
ScopedMapiLoadOrder::~ScopedMapiLoadOrder() {
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.c_str(), L"mapi32");
    // The keys go too, unless something else of the program's is in them.
    ::SHDeleteEmptyKeyW(HKEY_CURRENT_USER, key_.c_str());
    ::SHDeleteEmptyKeyW(HKEY_CURRENT_USER, program_.c_str());
}

}  // namespace mapi_record
