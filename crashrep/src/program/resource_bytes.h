// The bytes of one of the program's own resources, as the loaded image holds them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <span>

namespace crashrep {

// Empty when the module has no such resource. The bytes live as long as the module.
std::span<const std::uint8_t> ResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type);

// The crash reporter's own resource type.
inline constexpr const wchar_t* kCrashRepResourceType = L"CREP";

}  // namespace crashrep
