// The crash reporter's resources in the program's image.
#pragma once
#include "win32/resource_bytes.h"

namespace crashrep {

using win32::ResourceBytes;

// The crash reporter's own resource type.
inline constexpr const wchar_t* kCrashRepResourceType = L"CREP";

}  // namespace crashrep
