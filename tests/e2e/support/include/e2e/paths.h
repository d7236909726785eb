// Paths that CMake hands over as Unix paths, made usable by Win32 calls under Wine.
#pragma once
#include <string>
#include <string_view>

namespace e2e {

// "/a/b.exe" becomes "Z:\a\b.exe" (Wine maps Z: to the Unix root); a path that
// already names a drive only has its slashes turned.
std::wstring windows_path(std::string_view path);

// Text of an environment variable, empty when it is not set.
std::wstring environment(const wchar_t* name);

}  // namespace e2e
