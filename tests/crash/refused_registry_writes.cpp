// Linked into a variant of the real program: from before its start-up routine
// on, every registry write that the class library's TRegistry makes is refused
// as a user without the rights would see it, so that the switch raises the
// program's own exception.
#include <windows.h>

#include "win32/registry_api.h"

namespace {

win32::RegistryApi RefusingWrites() {
    win32::RegistryApi api = win32::SystemRegistryApi();
    api.RegSetValueExW = [](HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD) -> LSTATUS { return ERROR_ACCESS_DENIED; };
    return api;
}

const win32::ScopedRegistryApi refusedWrites(RefusingWrites());

}  // namespace
