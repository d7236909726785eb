/*
 * Fixes an exception's text in UTF-16 and UTF-8 at construction, and fills the first "%s" of a
 * message pattern.
 */
#include "runtime/exceptions.h"

#include "runtime/text.h"

namespace runtime {

Exception::Exception(std::wstring message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

std::wstring Format(const std::wstring& pattern, const std::wstring& arg) {
    std::wstring text = pattern;
    if (auto at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, arg);
    return text;
}

}  // namespace runtime
