#include "win32/resource_bytes.h"

namespace win32 {

std::span<const std::uint8_t> ResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
    // A loaded resource needs no freeing: it is part of the module's image.
    HRSRC info = ::FindResourceW(module, name, type);
    if (info == nullptr) return {};
    HGLOBAL loaded = ::LoadResource(module, info);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (data == nullptr) return {};
    return {static_cast<const std::uint8_t*>(data), ::SizeofResource(module, info)};
}

}  // namespace win32
