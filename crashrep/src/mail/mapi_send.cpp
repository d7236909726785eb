/*
 * Hands a Mail to the MAPISendMail function that mapi32.dll exports, looked up at run time.
 * SendThroughMapi copies the texts into a MessageTexts, builds recipient and file descriptors that
 * merely point into those copies, hangs both arrays on one MapiMessage and makes the call.
 * ResultOf then reduces the answer to three outcomes. Texts, arrays and library all have to
 * outlive the call, so they are locals of the one function.
 */
#include "mail/mail.h"

#include <windows.h>
#include <mapi.h>

#include "runtime/text.h"
#include "win32/handles.h"

namespace crashrep {
namespace {

MailResult ResultOf(ULONG answer) {
    switch (answer) {
        case SUCCESS_SUCCESS: return MailResult::Sent;
        case MAPI_USER_ABORT: return MailResult::Cancelled;
        default: return MailResult::Failed;
    }
}

// The strings MAPI points at, owned for the call. MAPI takes them as LPSTR but
// only reads them; every vector is filled before any pointer into it is taken.
struct MessageTexts {
    std::string subject, body;
    std::vector<std::string> names, addresses, paths, fileNames;

    // Names and addresses grow in step, as do paths and file names, so one index serves both
    // vectors of a pair.
    explicit MessageTexts(const Mail& mail) : subject(mail.subject), body(mail.body) {
        for (const MailRecipient& r : mail.to) {
            names.push_back(r.name.empty() ? r.address : r.name);
            addresses.push_back("SMTP:" + r.address);
        }
        for (const MailAttachment& a : mail.attachments) {
            paths.push_back(runtime::ToAnsi(a.path));
            fileNames.push_back(a.sendAs);
        }
    }
};

}  // namespace

MailResult SendThroughMapi(const Mail& mail) {
    // Declared first and so released last, after everything the call used.
    const win32::unique_hmodule library(::LoadLibraryW(L"mapi32.dll"));
    if (!library) return MailResult::Failed;
    const auto send = reinterpret_cast<LPMAPISENDMAIL>(
        reinterpret_cast<void*>(::GetProcAddress(library.get(), "MAPISendMail")));
    if (!send) return MailResult::Failed;

    // Not const, because the descriptors' LPSTR fields need the char pointer that data() gives on
    // a mutable string.
    MessageTexts texts(mail);
    std::vector<MapiRecipDesc> recipients(texts.names.size());
    for (size_t i = 0; i < recipients.size(); ++i) {
        recipients[i].ulRecipClass = MAPI_TO;
        recipients[i].lpszName = texts.names[i].data();
        recipients[i].lpszAddress = texts.addresses[i].data();
    }
    std::vector<MapiFileDesc> files(texts.paths.size());
    for (size_t i = 0; i < files.size(); ++i) {
        files[i].nPosition = static_cast<ULONG>(-1);  // not placed in the text
        files[i].lpszPathName = texts.paths[i].data();
        files[i].lpszFileName = texts.fileNames[i].data();
    }
    MapiMessage message{};
    message.lpszSubject = texts.subject.data();
    message.lpszNoteText = texts.body.data();
    message.nRecipCount = static_cast<ULONG>(recipients.size());
    // data() of an empty vector need not be null, so null is set explicitly to go with the count
    // of 0.
    message.lpRecips = recipients.empty() ? nullptr : recipients.data();
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.empty() ? nullptr : files.data();

    return ResultOf(send(lhSessionNull, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0));
}

}  // namespace crashrep
