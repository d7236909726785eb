// Conversions between the UTF-16 of the windows and the 8-bit texts of the
// program: UTF-8, and the system code page of the settings and bug reports.
#pragma once
#include <string>
#include <string_view>

namespace runtime {

std::string ToUtf8(std::wstring_view text);
// What the code page cannot show becomes "?".
std::string ToAnsi(std::wstring_view text);
std::wstring FromAnsi(std::string_view text);

}  // namespace runtime
