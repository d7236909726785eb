// Registered as the handler of http and https addresses in the test prefix: appends
// the address it was started with as one line to a log, then exits. The log is named
// by TARNWICK_URL_LOG, else it is url_recorder.log next to this program.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "e2e/paths.h"
#include "win32/handles.h"

namespace {

std::wstring log_path() {
    if (std::wstring named = e2e::environment(L"TARNWICK_URL_LOG"); !named.empty()) return named;
    wchar_t buffer[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer, n);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"url_recorder.log";
}

// The address as one argument; the whole tail of the command line when the
// handler was registered without quotes around %1.
std::wstring address() {
    int argc = 0;
    std::unique_ptr<LPWSTR, decltype(&::LocalFree)> argv(::CommandLineToArgvW(::GetCommandLineW(), &argc), &::LocalFree);
    std::wstring out;
    for (int i = 1; argv && i < argc; ++i) out += (i > 1 ? L" " : L"") + std::wstring(argv.get()[i]);
    return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::string line = e2e::utf8(address()) + "\n";
    // Two handlers started at once must not lose a line: append-only writes, and a
    // short retry while another one holds the file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        HANDLE file = ::CreateFileW(log_path().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            win32::unique_handle_t owned(file);
            DWORD written = 0;
            return ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ? 0 : 1;
        }
        ::Sleep(20);
    }
    return 1;
}
