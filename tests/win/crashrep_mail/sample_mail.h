// The mail the sender program hands to SendThroughMapi and the tests expect recorded.
#pragma once
#include <string>

#include "mail/mail.h"

// Attachments live in `folder`; one path needs the system code page (an umlaut).
inline crashrep::Mail SampleMail(const std::wstring& folder) {
    return {.to = {{"Tarnwick Support", "support@example.com"}, {"", "bugs@example.org"}},
            .subject = "bug report",
            .body = "please find the bug report attached\r\n\tsecond line",
            .attachments = {{folder + L"\\bugreport.txt", "bugreport.txt"},
                            {folder + L"\\Bild \u00e4.png", "screenshot.png"}}};
}
