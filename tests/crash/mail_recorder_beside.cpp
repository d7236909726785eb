/*
 * Steers a recording mail library through environment variables. A process copies its environment
 * when it is created, so the recorder must be constructed, and answer or hold_while_exists called,
 * before the program starts. What the program sent is read back from the record folder, and
 * wait_send_end then follows the calling thread by the id in the record.
 */
#include "mail_recorder_beside.h"

#include <stdexcept>

#include "e2e/paths.h"
#include "e2e/wait.h"
#include "win32/handles.h"

namespace crash_e2e {
namespace {

// A path without a backslash comes back whole from both helpers: here npos means "to the end", and
// in name_of npos + 1 wraps to 0.
std::wstring folder_of(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }
std::wstring name_of(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

}  // namespace

mail_recorder_beside::mail_recorder_beside(const std::wstring& exe, library which)
    : load_order_(name_of(exe), which == library::recorder ? L"native" : L""),
      record_(folder_of(exe) + L"\\mapi_record") {
    if (which == library::recorder) {
        const std::wstring dll = folder_of(exe) + L"\\mapi32.dll";
        // FALSE overwrites a DLL left there. A throw here skips the destructor, but load_order_ is
        // already built and is destroyed, and no variable is set yet.
        if (!::CopyFileW(e2e::windows_path(MAPI_RECORDER_DLL).c_str(), dll.c_str(), FALSE))
            throw std::runtime_error("cannot copy the recording mapi32.dll");
    }
    ::SetEnvironmentVariableW(L"TARNWICK_MAPI_RECORD_DIR", record_.c_str());
}

mail_recorder_beside::~mail_recorder_beside() {
    // A null value deletes the variable, so later programs inherit none of the three.
    for (const wchar_t* name : {L"TARNWICK_MAPI_RECORD_DIR", L"TARNWICK_MAPI_RESULT", L"TARNWICK_MAPI_HOLD"})
        ::SetEnvironmentVariableW(name, nullptr);
}

void mail_recorder_beside::answer(unsigned long result) {
    ::SetEnvironmentVariableW(L"TARNWICK_MAPI_RESULT", std::to_wstring(result).c_str());
}

void mail_recorder_beside::hold_while_exists(const std::wstring& file) {
    ::SetEnvironmentVariableW(L"TARNWICK_MAPI_HOLD", file.c_str());
}

bool mail_recorder_beside::wait_call(std::chrono::milliseconds timeout) const {
    return e2e::wait_until([&] { return !calls().empty(); }, timeout, std::chrono::milliseconds(5));
}

bool wait_send_end(const mapi_record::Call& call, std::chrono::milliseconds timeout) {
    const win32::unique_handle_t thread(::OpenThread(SYNCHRONIZE, FALSE, call.threadId));
    // A thread that cannot be opened any more has ended.
    return !thread || ::WaitForSingleObject(thread.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

}  // namespace crash_e2e
