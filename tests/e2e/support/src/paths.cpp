/*
 * Converts between UTF-16 and 8-bit text with one call that measures and a second that fills, and
 * uses this to turn Unix paths into drive paths.
 */
#include "e2e/paths.h"

#include <windows.h>

namespace e2e {

std::wstring windows_path(std::string_view path) {
    std::wstring out;
    if (!path.empty() && path.front() == '/') out = L"Z:";
    std::wstring wide = from_utf8(path);
    for (auto& c : wide)
        if (c == L'/') c = L'\\';
    return out + wide;
}

namespace {

std::string narrow(UINT code_page, std::wstring_view text) {
    // The length is passed explicitly, so no terminator is counted and embedded nulls are kept.
    // Empty text gives n = 0 and an empty string.
    const int n = ::WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

std::string utf8(std::wstring_view text) { return narrow(CP_UTF8, text); }

std::string ansi(std::wstring_view text) { return narrow(CP_ACP, text); }

std::wstring from_utf8(std::string_view text) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::wstring environment(const wchar_t* name) {
    const DWORD n = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0) return {};
    std::wstring value(n, L'\0');
    // The first call's count includes the terminating null, the second's does not: for the value
    // "abc", n is 4 and the resize trims the string to 3.
    value.resize(::GetEnvironmentVariableW(name, value.data(), n));
    return value;
}

}  // namespace e2e
