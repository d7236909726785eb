// The report's "disassembling" section: the machine code around the
// exception's address, decoded by capstone.
#pragma once
#include <cstdint>
#include <string>

#include "symbolizer.h"

namespace crashrep::report {

// Opens the disassembler once (at start-up: it allocates its tables).
// False when capstone cannot be opened.
bool OpenDisassembler();

// The function that holds `address` (its extent from the symbol table), or,
// when no function is known, the code from up to 64 bytes before to 64 bytes
// after it. With `limit` above 0 the listing is cut to `limit` instructions
// before the marked one and `limit` after it. The marked instruction (">") is
// the one at `address`, or, for a `returnAddress`, the call that ends before
// it. Direct call and jump targets outside the function, and the targets of
// calls through a pointer in memory, are named.
std::string Disassembly(std::uintptr_t address, bool returnAddress, int limit, Symbolizer& symbolizer);

}  // namespace crashrep::report
