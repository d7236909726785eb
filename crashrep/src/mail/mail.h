// The bug report's mail, handed to the user's mail program through Simple MAPI.
#pragma once
#include <string>
#include <vector>

#include "crashrep/mail_recipients.h"

namespace crashrep {

struct MailAttachment {
    std::wstring path;   // the file, read by the mail program during the call
    std::string sendAs;  // the name it goes out under, in the system code page
};

// Texts in the system code page, as Simple MAPI (an ANSI interface) takes them.
struct Mail {
    std::vector<MailRecipient> to;
    std::string subject, body;
    std::vector<MailAttachment> attachments;
};

enum class MailResult { Sent, Cancelled, Failed };

// Loads "mapi32.dll" and calls its MAPISendMail with the mail program's log-on
// dialog where one is needed and its compose window; returns once the user has
// sent or dropped the mail there. No parent window: the send runs on a thread of
// its own and the exception box must stay usable meanwhile. It blocks and loads a
// library, so never call it from a crashed thread or with the loader lock held.
// A missing library or MAPISendMail, or any answer but success or the user's
// cancel, is Failed.
MailResult SendThroughMapi(const Mail& mail);

}  // namespace crashrep
