#include "runtime/exceptions.h"

#include <windows.h>

namespace runtime {

Exception::Exception(std::wstring message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

std::wstring Format(const std::wstring& pattern, const std::wstring& arg) {
    std::wstring text = pattern;
    if (auto at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, arg);
    return text;
}

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace runtime
