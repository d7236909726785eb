/*
 * Turns code addresses into names in two steps: ModuleOf asks Windows which module holds the
 * address, and only for the program's own module is the symbol table asked as well. Frame and
 * NameOf both take this path and fall back to the module alone when the table has no match.
 * ModuleOf fills the cache modules_ without a lock, so one object must not be used by several
 * threads at once.
 */
#include "symbolizer.h"

#include <algorithm>
#include <limits>

#include "report_format.h"
#include "runtime/program_file.h"

namespace crashrep::report {

Symbolizer::Symbolizer(HMODULE program, const SymbolTable* table)
    : programBase_(reinterpret_cast<std::uintptr_t>(program)), table_(table) {}

const ModuleOfAddress* Symbolizer::ModuleOf(std::uintptr_t address) {
    HMODULE module = nullptr;
    // The address is passed in place of a name, and the module's reference count is left alone, so
    // there is no handle to free.
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(address), &module) ||
        !module)
        return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(module);
    auto found = modules_.find(base);
    if (found != modules_.end()) return &found->second;
    ModuleOfAddress m;
    m.base = base;
    m.path = ToAnsi(runtime::ModulePath(module));
    m.fileName = std::string(FileNameOf(m.path));
    // Map nodes stay where they are, so pointers returned earlier remain valid as more modules are
    // added.
    return &modules_.emplace(base, std::move(m)).first->second;
}

std::optional<SymbolMatch> Symbolizer::Lookup(std::uintptr_t address) const {
    // The lower bound is tested first, since the unsigned subtraction would wrap; the upper bound
    // keeps the cast to 32 bits from cutting the offset.
    if (!table_ || address < programBase_ || address - programBase_ > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return table_->Lookup(static_cast<std::uint32_t>(address - programBase_));
}

StackFrame Symbolizer::Frame(std::uintptr_t address, bool returnAddress) {
    StackFrame frame;
    frame.address = address;
    // With a return address of 0x401050 the lookup uses 0x40104f, still inside the call
    // instruction, while frame.address keeps 0x401050.
    const std::uintptr_t at = returnAddress && address > 0 ? address - 1 : address;
    const ModuleOfAddress* module = ModuleOf(at);
    if (!module) return frame;
    frame.module = module->fileName;
    if (module->base != programBase_) return frame;
    if (const auto match = Lookup(at)) {
        frame.function = match->function;
        // The table's offsets become absolute addresses again here.
        frame.functionStart = programBase_ + match->functionStart;
        frame.sourceFile = std::string(FileNameOf(match->file));
        frame.line = match->line;
        frame.functionLine = match->functionLine;
    }
    return frame;
}

std::optional<FunctionExtent> Symbolizer::FunctionAt(std::uintptr_t address) const {
    if (!table_ || address < programBase_) return std::nullopt;
    if (address - programBase_ > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    auto f = table_->FunctionAt(static_cast<std::uint32_t>(address - programBase_));
    if (!f) return std::nullopt;
    return FunctionExtent{programBase_ + f->start, f->size, std::move(f->name)};
}

std::string Symbolizer::NameOf(std::uintptr_t address) {
    const ModuleOfAddress* module = ModuleOf(address);
    if (!module) return {};
    if (module->base == programBase_)
        if (const auto match = Lookup(address)) {
            const std::uintptr_t start = programBase_ + match->functionStart;
            // With the base at 0x400000 and a function at offset 0x1000, the address 0x401012
            // gives "Function+0x12".
            return address == start ? match->function : match->function + "+0x" + Hex(address - start);
        }
    return module->fileName + "+0x" + Hex(address - module->base);
}

}  // namespace crashrep::report
