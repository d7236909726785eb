#include "runtime/exceptions.h"

namespace runtime {

std::wstring Format(const std::wstring& pattern, const std::wstring& arg) {
    std::wstring text = pattern;
    if (auto at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, arg);
    return text;
}

}  // namespace runtime
