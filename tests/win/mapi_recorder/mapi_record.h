// Reads back what the tests' mapi32.dll (mapi_recorder.cpp) wrote down.
//
// The record's folder holds one numbered folder per call, "1", "2", ... in call
// order. Each has message.txt, complete once it exists, UTF-8 with one line per
// item and tab-separated fields; a text field has \\, \t, \r and \n escaped, and
// \0 stands for a null pointer:
//   thread <id of the calling thread>  counter <QueryPerformanceCounter on entry>
//   result <answer>            session <n>     ui_param <n>
//   flags <MAPISendMail flags>  reserved <n>
//   subject <text>  body <text>  message_type <text>  date_received <text>
//   conversation_id <text>  message_flags <n>
//   originator <class> <name> <address>          (only when one was given)
//   recipient <class> <name> <address>           (one per recipient, in order)
//   attachment <flags> <position> <path> <name> <copy>   (one per file, in order)
// <copy> names the copy of the file's bytes at the call, in the call's folder
// ("attachment1", ...), or is \0 when the file could not be read.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace mapi_record {

using Text = std::optional<std::string>;  // UTF-8; none for a null pointer

struct Recipient {
    unsigned long recipientClass = 0;
    Text name, address;
};

struct Attachment {
    unsigned long flags = 0;
    long position = 0;
    Text path, name;
    std::optional<std::string> bytes;  // none: unreadable at the call
};

struct Call {
    unsigned long threadId = 0;  // the caller's: a test waits for it to end the send
    long long counter = 0;       // system-wide, so another process's readings compare
    unsigned long result = 0, flags = 0, reserved = 0, messageFlags = 0;
    unsigned long long session = 0, uiParam = 0;
    Text subject, body, messageType, dateReceived, conversationId;
    std::optional<Recipient> originator;
    std::vector<Recipient> recipients;
    std::vector<Attachment> attachments;
};

// The complete calls in `folder`, in call order; none when it does not exist.
std::vector<Call> ReadCalls(const std::wstring& folder);

}  // namespace mapi_record
