/*
 * Opens the clipboard, copies its Unicode text while the memory is locked, and closes it again
 * before returning the copy.
 */
#include "e2e/clipboard.h"

#include <windows.h>

namespace e2e {

std::wstring clipboard_text() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = p;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

}  // namespace e2e
