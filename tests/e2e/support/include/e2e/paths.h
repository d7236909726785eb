// Paths that CMake hands over as Unix paths, made usable by Win32 calls under Wine,
// and text for the files the tests share with Unix programs.
#pragma once
#include <string>
#include <string_view>

namespace e2e {

// "/a/b.exe" becomes "Z:\a\b.exe" (Wine maps Z: to the Unix root); a path that
// already names a drive only has its slashes turned.
std::wstring windows_path(std::string_view path);

// UTF-16 text as UTF-8, and back.
std::string utf8(std::wstring_view text);
std::wstring from_utf8(std::string_view text);
// UTF-16 text in the system code page, as the crash reporter's 8-bit reports hold it.
std::string ansi(std::wstring_view text);

// Text of an environment variable, empty when it is not set.
std::wstring environment(const wchar_t* name);

}  // namespace e2e
