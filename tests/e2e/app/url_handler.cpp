/*
 * Swaps the default value of the machine-wide http and https open-command keys while an object
 * lives. The constructor reads each key before overwriting it and keeps the result in previous_;
 * the destructor walks that list to write the old command back or delete the value. Both
 * directions go through write_default.
 */
#include "url_handler.h"

#include <windows.h>

#include <optional>

#include "win32/handles.h"

namespace e2e {
namespace {

using unique_hkey = win32::unique_handle<HKEY, win32::detail::close_hkey>;

// A null value name means the key's default value. Any failure to read it as a string gives
// nullopt, so "no command" stays distinct from an empty one.
std::optional<std::wstring> read_default(const std::wstring& key) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

// The stored size is in bytes and includes the terminating null, hence the + 1 before the
// multiplication.
void write_default(const std::wstring& key, const std::wstring& command) {
    unique_hkey k;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, k.put(), nullptr) ==
        ERROR_SUCCESS)
        ::RegSetValueExW(k.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                         static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

url_handler_registration::url_handler_registration(const std::wstring& exe) {
    for (const wchar_t* scheme : {L"http", L"https"}) {
        const std::wstring key = std::wstring(L"Software\\Classes\\") + scheme + L"\\shell\\open\\command";
        const auto old = read_default(key);
        previous_.push_back({key, old.has_value(), old.value_or(L"")});
        write_default(key, L"\"" + exe + L"\" \"%1\"");
    }
}

url_handler_registration::~url_handler_registration() {
    for (const auto& p : previous_) {
        if (p.existed) {
            write_default(p.key, p.command);
        } else {
            unique_hkey k;
            if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, p.key.c_str(), 0, KEY_SET_VALUE, k.put()) == ERROR_SUCCESS)
                ::RegDeleteValueW(k.get(), nullptr);
        }
    }
}

}  // namespace e2e
