/*
 * Reads a page's description from the running executable's resources, turning both an absent
 * resource and a PageError into an empty result, while other exceptions go on to the caller.
 */
#include "page_resources.h"

#include <windows.h>

#include <string>

#include "crashrep/assistants.h"
#include "win32/resource_bytes.h"

namespace crashrep {

std::optional<PageDescription> LoadPageDescription(std::string_view pageName) {
    const std::string name = PageResourceName(pageName);
    const std::wstring wideName(name.begin(), name.end());  // ASCII
    // Type 10: RT_RCDATA.
    const auto bytes = win32::ResourceBytes(::GetModuleHandleW(nullptr), wideName.c_str(), MAKEINTRESOURCEW(10));
    if (!bytes.data()) return std::nullopt;
    try {
        return ReadPageDescription(bytes);
    } catch (const PageError&) {
        return std::nullopt;
    }
}

}  // namespace crashrep
