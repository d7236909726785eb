// The program's own symbol table, embedded at build time as the resource
// EXCEPT (type CREP), enciphered with the bytes of the resource CALIBRATE.
#pragma once
#include "crashrep/symbol_table.h"

namespace crashrep {

// Loads and deciphers the table once (at start-up, never on the crash path);
// null when the program carries none or it does not parse.
const SymbolTable* ProgramSymbols();

}  // namespace crashrep
