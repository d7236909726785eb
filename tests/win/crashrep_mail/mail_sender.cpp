// Sends SampleMail with its attachments beside this program; the exit code is the
// MailResult. The tests start it with the DLL overrides that a process takes only
// at its start.
#include <windows.h>

#include <string>

#include "sample_mail.h"

int main() {
    wchar_t buffer[MAX_PATH] = {};
    const std::wstring exe(buffer, ::GetModuleFileNameW(nullptr, buffer, MAX_PATH));
    return static_cast<int>(crashrep::SendThroughMapi(SampleMail(exe.substr(0, exe.find_last_of(L'\\')))));
}
