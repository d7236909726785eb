// The bytes of one of the program's own resources, as the loaded image holds them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <span>

namespace win32 {

// Empty, with no data, when the module has no such resource (a resource of no
// bytes has data). The bytes live as long as the module.
std::span<const std::uint8_t> ResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type);

}  // namespace win32
