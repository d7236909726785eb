/*
 * Loads and stores the contact pair as two values of one registry key. Reading and writing go
 * through ReadValue and WriteValue, and each public function opens the key for itself with just
 * the access it needs. No state is kept between calls, so they may come in any order.
 */
#include "remembered_contact.h"

#include <windows.h>

#include <vector>

#include "win32/handles.h"

namespace crashrep {

namespace {

using unique_hkey = win32::unique_handle<HKEY, win32::detail::close_hkey>;

std::string ReadValue(HKEY key, const char* name) {
    DWORD type = 0, size = 0;
    // The first query passes no buffer and just asks for the size; a missing or zero-length value
    // ends here.
    if (::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return {};
    std::vector<char> bytes(size);
    if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) != ERROR_SUCCESS)
        return {};
    // The second query sets size to the bytes really copied, so the buffer is cut to that.
    bytes.resize(size);
    std::string text(bytes.begin(), bytes.end());
    // Without a zero byte, find gives npos and substr keeps the whole text; the four bytes "Ann\0"
    // become "Ann".
    return text.substr(0, text.find('\0'));
}

void WriteValue(HKEY key, const char* name, const std::string& text) {
    ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>(text.size() + 1));
}

}  // namespace

RememberedContact ReadRememberedContact() {
    unique_hkey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kCrashRepRegistryKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return {};
    return {ReadValue(key.get(), kRememberNameValue), ReadValue(key.get(), kRememberEmailValue)};
}

void WriteRememberedContact(const RememberedContact& contact) {
    unique_hkey key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kCrashRepRegistryKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                          nullptr) != ERROR_SUCCESS)
        return;
    WriteValue(key.get(), kRememberNameValue, contact.name);
    WriteValue(key.get(), kRememberEmailValue, contact.email);
}

void ForgetRememberedContact() {
    unique_hkey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kCrashRepRegistryKey, 0, KEY_SET_VALUE, key.put()) != ERROR_SUCCESS) return;
    ::RegDeleteValueA(key.get(), kRememberNameValue);
    ::RegDeleteValueA(key.get(), kRememberEmailValue);
}

}  // namespace crashrep
