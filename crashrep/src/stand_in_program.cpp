// Temporary stand-in for the program's symbols and file check, still being written.
#include "program/file_check.h"
#include "program/program_symbols.h"

namespace crashrep {

const SymbolTable* ProgramSymbols() { return nullptr; }
FileCheck CheckProgramFile(const std::wstring&) { return FileCheck::NotStamped; }

}  // namespace crashrep
