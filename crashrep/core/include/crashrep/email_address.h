// The contact page's check of an e-mail address.
#pragma once
#include <string_view>

namespace crashrep {

// True when the text holds exactly one at sign and otherwise only A-Z, a-z,
// 0-9, "." and the four characters ' + - _; the at sign is not first; a full
// stop stands after the at sign, though not right after it; and the text
// neither begins nor ends with a full stop.
bool EmailAddressPasses(std::string_view text);

}  // namespace crashrep
