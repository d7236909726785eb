/*
 * Converts through the Windows code page functions in two calls, one to measure and one to write
 * into a string of that size. A failed measurement gives an empty text.
 */
#include "runtime/text.h"

#include <windows.h>

namespace runtime {
namespace {

std::string Narrow(UINT codePage, std::wstring_view text) {
    // The system call rejects a length of zero, so an empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The explicit length means no terminator is counted in `n`. CP_UTF8 requires the last two
    // arguments to be null.
    const int n = ::WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) ::WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

std::string ToUtf8(std::wstring_view text) { return Narrow(CP_UTF8, text); }

std::string ToAnsi(std::wstring_view text) { return Narrow(CP_ACP, text); }

std::wstring FromAnsi(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, out.data(), n);
    return out;
}

}  // namespace runtime
