/*
 * Writes one registry value for the named program on construction and deletes it on destruction,
 * along with the key if the constructor had to create it.
 */
#include "unmanaged_program.h"

namespace crash_e2e {

unmanaged_while_alive::unmanaged_while_alive(const std::wstring& exe) {
    path_ = L"Software\\Wine\\AppDefaults\\" + exe + L"\\X11 Driver";
    DWORD disposition = 0;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key_.put(),
                          &disposition) != ERROR_SUCCESS)
        return;
    created_ = disposition == REG_CREATED_NEW_KEY;
    const wchar_t value[] = L"N";
    ::RegSetValueExW(key_.get(), L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
}

unmanaged_while_alive::~unmanaged_while_alive() {
    if (!key_) return;
    ::RegDeleteValueW(key_.get(), L"Managed");
    key_.reset();
    // RegDeleteKeyW refuses a key that has subkeys, so the program's parent key survives while it
    // holds others.
    if (created_) {
        ::RegDeleteKeyW(HKEY_CURRENT_USER, path_.c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, path_.substr(0, path_.rfind(L'\\')).c_str());
    }
}

}  // namespace crash_e2e
