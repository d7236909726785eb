// The recipients of the report's mail, as the MailAddr setting lists them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace crashrep {

struct MailRecipient {
    std::string name;     // display name; empty for a bare address
    std::string address;  // without "SMTP:", which the mail interface adds
    bool operator==(const MailRecipient&) const = default;
};

// ","-separated entries, each a bare address or name "<" address ">", blanks
// trimmed. An entry without an address (empty, or "name <>") is dropped; a
// missing ">" ends the address at the entry's end.
std::vector<MailRecipient> ParseMailRecipients(std::string_view mailAddr);

}  // namespace crashrep
