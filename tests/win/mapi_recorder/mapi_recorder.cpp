// The tests' "mapi32.dll": MAPISendMail writes down the message it is handed, as it
// is at the call, and answers what the test chose. mapi_record.h describes the
// record and reads it back. Environment:
//   TARNWICK_MAPI_RECORD_DIR  the record's folder (default: mapi_record beside this DLL)
//   TARNWICK_MAPI_RESULT      the answer, a decimal number (default 0, success)
//   TARNWICK_MAPI_HOLD        a file; while it exists the call does not return
//                             (after the record is written; at most two minutes)
#include <windows.h>
#include <mapi.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::wstring Environment(const wchar_t* name) {
    const DWORD n = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0) return {};
    std::wstring value(n, L'\0');
    value.resize(::GetEnvironmentVariableW(name, value.data(), n));
    return value;
}

fs::path OwnFolder() {
    HMODULE self = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&OwnFolder), &self);
    wchar_t buffer[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameW(self, buffer, MAX_PATH);
    return fs::path(std::wstring(buffer, n)).parent_path();
}

std::wstring Wide(const char* text, UINT codePage) {
    const int n = ::MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    ::MultiByteToWideChar(codePage, 0, text, -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

std::string Utf8(const std::wstring& text) {
    const int size = static_cast<int>(text.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

// A field of a record line: the ANSI text as UTF-8 with \\, \t, \r and \n escaped,
// or \0 for a null pointer, which a mail program must tell from an empty text.
std::string Field(const char* text) {
    if (!text) return "\\0";
    std::string out;
    for (char c : Utf8(Wide(text, CP_ACP))) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Recipient(const MapiRecipDesc& r) {
    return std::to_string(r.ulRecipClass) + '\t' + Field(r.lpszName) + '\t' + Field(r.lpszAddress);
}

// Each call gets the next free numbered folder; creating it is what claims the
// number, so two sends at once never share one.
fs::path ClaimCallFolder() {
    std::wstring root = Environment(L"TARNWICK_MAPI_RECORD_DIR");
    const fs::path folder = root.empty() ? OwnFolder() / L"mapi_record" : fs::path(root);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    for (int n = 1; n < 10000; ++n) {
        const fs::path call = folder / std::to_wstring(n);
        if (::CreateDirectoryW(call.c_str(), nullptr)) return call;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return {};
}

void Record(const fs::path& call, long long calledAt, ULONG result, LHANDLE session, ULONG_PTR uiParam,
            const MapiMessage* m, FLAGS flags, ULONG reserved) {
    std::string text = "thread\t" + std::to_string(::GetCurrentThreadId()) + "\ncounter\t" +
                       std::to_string(calledAt) + "\nresult\t" + std::to_string(result) + "\nsession\t" +
                       std::to_string(session) +
                       "\nui_param\t" + std::to_string(uiParam) + "\nflags\t" + std::to_string(flags) +
                       "\nreserved\t" + std::to_string(reserved) + '\n';
    if (m) {
        text += "subject\t" + Field(m->lpszSubject) + "\nbody\t" + Field(m->lpszNoteText) + "\nmessage_type\t" +
                Field(m->lpszMessageType) + "\ndate_received\t" + Field(m->lpszDateReceived) +
                "\nconversation_id\t" + Field(m->lpszConversationID) + "\nmessage_flags\t" +
                std::to_string(m->flFlags) + '\n';
        if (m->lpOriginator) text += "originator\t" + Recipient(*m->lpOriginator) + '\n';
        for (ULONG i = 0; m->lpRecips && i < m->nRecipCount; ++i)
            text += "recipient\t" + Recipient(m->lpRecips[i]) + '\n';
        for (ULONG i = 0; m->lpFiles && i < m->nFileCount; ++i) {
            const MapiFileDesc& f = m->lpFiles[i];
            // The bytes as the mail program would read them now: later changes to
            // the file must not reach the record.
            std::string copy = "\\0";
            if (f.lpszPathName) {
                const std::wstring name = L"attachment" + std::to_wstring(i + 1);
                if (::CopyFileW(Wide(f.lpszPathName, CP_ACP).c_str(), (call / name).c_str(), FALSE))
                    copy = Utf8(name);
            }
            text += "attachment\t" + std::to_string(f.flFlags) + '\t' +
                    std::to_string(static_cast<LONG>(f.nPosition)) + '\t' + Field(f.lpszPathName) + '\t' +
                    Field(f.lpszFileName) + '\t' + copy + '\n';
        }
    }
    // Written under another name and renamed: whoever sees message.txt sees all of it.
    {
        std::ofstream out(call / L"message.tmp", std::ios::binary);
        out << text;
    }
    ::MoveFileExW((call / L"message.tmp").c_str(), (call / L"message.txt").c_str(), MOVEFILE_REPLACE_EXISTING);
}

void WaitWhileHeld() {
    const std::wstring hold = Environment(L"TARNWICK_MAPI_HOLD");
    if (hold.empty()) return;
    // Bounded, so a test that died while holding does not leave its program hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (::GetFileAttributesW(hold.c_str()) != INVALID_FILE_ATTRIBUTES && std::chrono::steady_clock::now() < deadline)
        ::Sleep(20);
}

}  // namespace

extern "C" ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR uiParam, lpMapiMessage message, FLAGS flags,
                                     ULONG reserved) {
    LARGE_INTEGER calledAt{};
    ::QueryPerformanceCounter(&calledAt);
    const std::wstring chosen = Environment(L"TARNWICK_MAPI_RESULT");
    const ULONG result = chosen.empty() ? SUCCESS_SUCCESS : std::wcstoul(chosen.c_str(), nullptr, 10);
    if (const fs::path call = ClaimCallFolder(); !call.empty())
        Record(call, calledAt.QuadPart, result, session, uiParam, message, flags, reserved);
    WaitWhileHeld();
    return result;
}
