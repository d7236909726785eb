/*
 * Reads recipients from a comma-separated list of bare addresses or "Name <address>" entries. Each
 * comma separates, even one inside a name.
 */
#include "crashrep/mail_recipients.h"

#include "text_util.h"

namespace crashrep {

std::vector<MailRecipient> ParseMailRecipients(std::string_view mailAddr) {
    std::vector<MailRecipient> recipients;
    for (std::string_view piece : detail::Split(mailAddr, ",")) {
        const std::string_view entry = detail::Trim(piece);
        MailRecipient r;
        if (const std::size_t open = entry.find('<'); open != std::string_view::npos) {
            const std::string_view rest = entry.substr(open + 1);
            r.name = detail::Trim(entry.substr(0, open));
            r.address = detail::Trim(rest.substr(0, rest.find('>')));
        } else {
            r.address = entry;
        }
        if (!r.address.empty()) recipients.push_back(std::move(r));
    }
    return recipients;
}

}  // namespace crashrep
