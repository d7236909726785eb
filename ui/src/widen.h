// Stream names are 8-bit ASCII; messages are UTF-16.
#pragma once
#include <string>

namespace ui {
inline std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }
}  // namespace ui
