// One code point appended as UTF-16, a surrogate pair above the basic plane.
#pragma once
#include <string>

namespace formstream {
void AppendUtf16(std::u16string& out, char32_t codePoint);
}  // namespace formstream
