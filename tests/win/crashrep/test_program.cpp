/*
 * Supplies functions that fault or block on purpose, together with the symbol table that gives
 * them fixed names and line numbers. The table is built on the first call of ProgramSymbols from
 * the unwind data of the running image, and its addresses are relative to the image base. The
 * functions are kept out of line so that each has its own code range and stack frame. SettingsWith
 * packs name and value pairs into a settings stream and parses a Settings from it.
 */
#include "test_program.h"

#include "crashrep/symbol_table.h"
#include "crashrep_test/settings_stream.h"
#include "program/program_symbols.h"
#include "exception_info.h"
#include "runtime/fault_guard.h"

namespace crashrep {
namespace {

// The pointer itself is volatile, so it is loaded at run time and the compiler cannot reason from
// its being null and drop the faulting read.
int* volatile g_nowhere = nullptr;
volatile int g_sink = 0;
// Static initialisation runs on the main thread.
const DWORD g_mainThread = ::GetCurrentThreadId();

struct KnownFunction {
    void (*function)();
    const char* name;
    std::uint32_t line;
};

// The table's function extents come from the x86_64 unwind tables, which
// know every function's exact start and end.
SymbolTable MakeTable() {
    const KnownFunction known[] = {
        {&test::FaultingFunction, "FaultingFunction", 100},
        {&test::CalledByTheFault, "CalledByTheFault", 200},
        {&test::OtherFaultingFunction, "OtherFaultingFunction", 300},
        {reinterpret_cast<void (*)()>(&test::BlockedWaiting), "BlockedWaiting", 400},
    };
    const auto base = reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr));
    std::vector<FunctionSymbol> functions;
    std::vector<LineSymbol> lines;
    for (const KnownFunction& k : known) {
        DWORD64 imageBase = 0;
        const auto address = reinterpret_cast<DWORD64>(k.function);
        const PRUNTIME_FUNCTION entry = ::RtlLookupFunctionEntry(address, &imageBase, nullptr);
        // The lookup returns null for a leaf function without unwind data. Offsets from another
        // module's base would be meaningless in this table, so both cases are left out.
        if (!entry || imageBase != base) continue;
        // Both addresses are offsets from the image base: 0x1450 and 0x1480 give a size of 0x30.
        functions.push_back({entry->BeginAddress, entry->EndAddress - entry->BeginAddress, k.name, test::kSourcePath,
                             k.line});
        lines.push_back({entry->BeginAddress, test::kSourcePath, k.line});
    }
    return SymbolTable(std::move(functions), std::move(lines));
}

}  // namespace

const SymbolTable* ProgramSymbols() {
    static const SymbolTable table = MakeTable();
    return &table;
}

DWORD MainThreadId() { return g_mainThread; }

namespace test {

__attribute__((noinline)) void CalledByTheFault() { g_sink = g_sink + 1; }

__attribute__((noinline)) void FaultingFunction() {
    CalledByTheFault();
    g_sink = *g_nowhere;
}

__attribute__((noinline)) void OtherFaultingFunction() { g_sink = *g_nowhere + 1; }

__attribute__((noinline)) void BlockedWaiting(HANDLE event) {
    ::WaitForSingleObject(event, INFINITE);
    // Work after the wait keeps it from becoming a tail call, which would take this function's
    // frame off the waiting thread's stack.
    g_sink = g_sink + 1;
}

std::uintptr_t AddressOf(void (*function)()) { return reinterpret_cast<std::uintptr_t>(function); }

Settings SettingsWith(std::vector<std::pair<std::string, std::variant<bool, std::int32_t, std::string>>> stored) {
    std::vector<formstream::Property> properties;
    for (auto& [name, value] : stored) {
        if (auto* b = std::get_if<bool>(&value)) properties.push_back(Prop(name, formstream::Value::Bool(*b)));
        if (auto* i = std::get_if<std::int32_t>(&value)) properties.push_back(Prop(name, formstream::Value::Int32(*i)));
        if (auto* s = std::get_if<std::string>(&value)) properties.push_back(Prop(name, formstream::Value::Str(*s)));
    }
    return Settings(SettingsStream(std::move(properties)));
}

}  // namespace test
}  // namespace crashrep
