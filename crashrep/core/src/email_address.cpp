/*
 * Tests an address against a few plain rules on its characters, its one "@" and its dots.
 */
#include "crashrep/email_address.h"

#include <algorithm>

namespace crashrep {

namespace {

bool AllowedBesideTheAtSign(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '\'' ||
           c == '+' || c == '-' || c == '_';
}

}  // namespace

bool EmailAddressPasses(std::string_view text) {
    // This also refuses an empty text, so front() and back() below have a character to read.
    if (std::count(text.begin(), text.end(), '@') != 1) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c == '@' || AllowedBesideTheAtSign(c); }))
        return false;
    const std::size_t at = text.find('@');
    if (at == 0) return false;
    const std::size_t dot = text.find('.', at + 1);
    if (dot == std::string_view::npos || dot == at + 1) return false;
    return text.front() != '.' && text.back() != '.';
}

}  // namespace crashrep
