#include "box_text.h"

#include <cstring>
#include <vector>


namespace crashrep::box {

std::wstring FromSystemCodePage(std::string_view text) {
    if (text.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::wstring SettingText(const Settings& settings, std::string_view name) {
    return FromSystemCodePage(settings.Text(name));
}

std::wstring WithCrLf(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r') {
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
    GlobalMemory memory((text.size() + 1) * sizeof(wchar_t));
    if (!memory.handle) return false;
    if (void* p = ::GlobalLock(memory.handle)) {
        std::memcpy(p, text.data(), text.size() * sizeof(wchar_t));
        static_cast<wchar_t*>(p)[text.size()] = L'\0';
        ::GlobalUnlock(memory.handle);
    } else {
        return false;
    }
    Clipboard clipboard(owner);
    if (!clipboard.open || !::EmptyClipboard()) return false;
    if (!::SetClipboardData(CF_UNICODETEXT, memory.handle)) return false;
    memory.handle = nullptr;  // the clipboard owns it now
    return true;
}

std::wstring ExecutableTitle() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    std::wstring name(path.data());
    if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring::npos) name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace crashrep::box
