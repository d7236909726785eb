// Names for code addresses: the module that holds one, and for the program's
// own module the function, source file and line from the program's symbol
// table (whose addresses are relative to the module's base).
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "crashrep/stack_line.h"
#include "crashrep/symbol_table.h"

namespace crashrep::report {

struct ModuleOfAddress {
    std::uintptr_t base = 0;
    std::string path;      // full path, in the system code page
    std::string fileName;  // its last part
};

struct FunctionExtent {
    std::uintptr_t start = 0;
    std::uint32_t size = 0;
    std::string name;
};

class Symbolizer {
public:
    // The program's module and its table (may be null: then only module names).
    Symbolizer(HMODULE program, const SymbolTable* table);

    // Null for an address that lies in no module.
    const ModuleOfAddress* ModuleOf(std::uintptr_t address);

    // One call-stack frame. A return address is looked up one byte before
    // itself, so that a call ending a function is told to its own function and line.
    StackFrame Frame(std::uintptr_t address, bool returnAddress);

    // The program's function that holds the address, as the table knows it.
    std::optional<FunctionExtent> FunctionAt(std::uintptr_t address) const;

    // A target's short name: "Function", "Function+0x12", else "module.dll+0x1a2b"; empty outside every module.
    std::string NameOf(std::uintptr_t address);

private:
    std::optional<SymbolMatch> Lookup(std::uintptr_t address) const;

    std::uintptr_t programBase_;
    const SymbolTable* table_;
    std::map<std::uintptr_t, ModuleOfAddress> modules_;  // by base
};

}  // namespace crashrep::report
