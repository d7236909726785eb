#include "page_resources.h"

#include <windows.h>

#include "crashrep/assistants.h"

namespace crashrep {

std::optional<PageDescription> LoadPageDescription(std::string_view pageName) {
    const std::string name = PageResourceName(pageName);
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (!found) return std::nullopt;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    try {
        return ReadPageDescription({static_cast<const std::uint8_t*>(data), ::SizeofResource(module, found)});
    } catch (const PageError&) {
        return std::nullopt;
    }
}

}  // namespace crashrep
