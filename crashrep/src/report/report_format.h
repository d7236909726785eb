// Small text helpers shared by the report's sections: hex numbers, the
// report's 8-bit text from wide strings, the address width of this target.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text.h"

namespace crashrep::report {

// Addresses are shown with all their digits: 8 on i686, 16 on x86_64.
inline constexpr int kAddressDigits = sizeof(void*) * 2;

// `value` in lower-case hex, zero-padded to at least `digits` digits.
std::string Hex(std::uint64_t value, int digits = 1);
inline std::string HexAddress(std::uint64_t address) { return Hex(address, kAddressDigits); }

using runtime::ToAnsi;

// The last part of a path (after the last "\" or "/").
std::string_view FileNameOf(std::string_view path);

}  // namespace crashrep::report
