/*
 * Converts text for the windows and puts it on the clipboard. The two conversions are pure; the
 * copy relies on two guards that release the clipboard and the memory on each way out.
 */
#include "box_text.h"

#include "runtime/text.h"

#include <cstring>
#include <vector>


namespace crashrep::box {

std::wstring SettingText(const Settings& settings, std::string_view name) {
    return runtime::FromAnsi(settings.Text(name));
}

std::wstring WithCrLf(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
            // Skips the second half of a pair, so "a\r\nb" gets one break, while "\n\r" counts as
            // two.
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            out += L"\r\n";
        } else if (c == L'\n') {
            out += L"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

struct Clipboard {
    bool open;
    explicit Clipboard(HWND owner) : open(::OpenClipboard(owner) != FALSE) {}
    ~Clipboard() { if (open) ::CloseClipboard(); }
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
};

struct GlobalMemory {
    HGLOBAL handle;
    explicit GlobalMemory(size_t bytes) : handle(::GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    ~GlobalMemory() { if (handle) ::GlobalFree(handle); }
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
};

}  // namespace

bool CopyToClipboard(HWND owner, std::wstring_view text) {
    // Filled before the clipboard is opened, so a failed allocation leaves the old contents in
    // place. The extra character is the terminating zero that CF_UNICODETEXT needs.
    GlobalMemory memory((text.size() + 1) * sizeof(wchar_t));
    if (!memory.handle) return false;
    if (void* p = ::GlobalLock(memory.handle)) {
        std::memcpy(p, text.data(), text.size() * sizeof(wchar_t));
        static_cast<wchar_t*>(p)[text.size()] = L'\0';
        ::GlobalUnlock(memory.handle);
    } else {
        return false;
    }
    // Declared after the memory and therefore destroyed first: the clipboard is closed before a
    // block it did not take is freed.
    Clipboard clipboard(owner);
    if (!clipboard.open || !::EmptyClipboard()) return false;
    if (!::SetClipboardData(CF_UNICODETEXT, memory.handle)) return false;
    // Clearing the handle keeps the destructor from freeing memory that was handed over.
    memory.handle = nullptr;  // the clipboard owns it now
    return true;
}

}  // namespace crashrep::box
