// Under Wine on a display without a window manager, a window with a title bar
// is handed to the missing manager: nothing draws its frame, and hiding it
// waits two seconds for an answer that never comes. Asked before the first
// window of the process, Wine manages this program's windows itself, so the
// pages' captures show their title bars and every page closes at once. The
// setting is kept under this program's own name only.
#include <windows.h>

#include <string>

namespace {

bool UnderWine() {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

struct UnmanagedWindows {
    UnmanagedWindows() {
        if (!UnderWine()) return;
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring name = path;
        name = name.substr(name.find_last_of(L"\\/") + 1);
        const std::wstring key = L"Software\\Wine\\AppDefaults\\" + name + L"\\X11 Driver";
        HKEY k = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr) !=
            ERROR_SUCCESS)
            return;
        static const wchar_t no[] = L"N";
        ::RegSetValueExW(k, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(no), sizeof no);
        ::RegCloseKey(k);
    }
} const unmanaged;

}  // namespace
