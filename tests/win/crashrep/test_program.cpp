#include "test_program.h"

#include "crashrep/symbol_table.h"
#include "formstream/component_stream.h"
#include "program/program_symbols.h"
#include "exception_info.h"
#include "runtime/fault_guard.h"

namespace crashrep {
namespace {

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
        if (!entry || imageBase != base) continue;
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
    g_sink = g_sink + 1;
}

extern "C" void TestRunFaultGuardedKeepingRegisters(void (*fn)(void*), void* arg);

void RunFaultGuardedKeepingRegisters(void (*fn)(void*), void* arg) { TestRunFaultGuardedKeepingRegisters(fn, arg); }

// Every callee-saved register is pushed and described in the unwind table, so
// both a return and an exception passing through restore them.
asm(".globl TestRunFaultGuardedKeepingRegisters\n"
    ".def TestRunFaultGuardedKeepingRegisters; .scl 2; .type 32; .endef\n"
    ".seh_proc TestRunFaultGuardedKeepingRegisters\n"
    "TestRunFaultGuardedKeepingRegisters:\n"
    "  push %rbp\n  .seh_pushreg %rbp\n"
    "  push %rbx\n  .seh_pushreg %rbx\n"
    "  push %rsi\n  .seh_pushreg %rsi\n"
    "  push %rdi\n  .seh_pushreg %rdi\n"
    "  push %r12\n  .seh_pushreg %r12\n"
    "  push %r13\n  .seh_pushreg %r13\n"
    "  push %r14\n  .seh_pushreg %r14\n"
    "  push %r15\n  .seh_pushreg %r15\n"
    "  sub $0xc8, %rsp\n  .seh_stackalloc 0xc8\n"
    "  movaps %xmm6, 0x20(%rsp)\n  .seh_savexmm %xmm6, 0x20\n"
    "  movaps %xmm7, 0x30(%rsp)\n  .seh_savexmm %xmm7, 0x30\n"
    "  movaps %xmm8, 0x40(%rsp)\n  .seh_savexmm %xmm8, 0x40\n"
    "  movaps %xmm9, 0x50(%rsp)\n  .seh_savexmm %xmm9, 0x50\n"
    "  movaps %xmm10, 0x60(%rsp)\n  .seh_savexmm %xmm10, 0x60\n"
    "  movaps %xmm11, 0x70(%rsp)\n  .seh_savexmm %xmm11, 0x70\n"
    "  movaps %xmm12, 0x80(%rsp)\n  .seh_savexmm %xmm12, 0x80\n"
    "  movaps %xmm13, 0x90(%rsp)\n  .seh_savexmm %xmm13, 0x90\n"
    "  movaps %xmm14, 0xa0(%rsp)\n  .seh_savexmm %xmm14, 0xa0\n"
    "  movaps %xmm15, 0xb0(%rsp)\n  .seh_savexmm %xmm15, 0xb0\n"
    "  .seh_endprologue\n"
    "  call _ZN7runtime15RunFaultGuardedEPFvPvES0_\n"
    "  movaps 0x20(%rsp), %xmm6\n  movaps 0x30(%rsp), %xmm7\n"
    "  movaps 0x40(%rsp), %xmm8\n  movaps 0x50(%rsp), %xmm9\n"
    "  movaps 0x60(%rsp), %xmm10\n  movaps 0x70(%rsp), %xmm11\n"
    "  movaps 0x80(%rsp), %xmm12\n  movaps 0x90(%rsp), %xmm13\n"
    "  movaps 0xa0(%rsp), %xmm14\n  movaps 0xb0(%rsp), %xmm15\n"
    "  add $0xc8, %rsp\n"
    "  pop %r15\n  pop %r14\n  pop %r13\n  pop %r12\n"
    "  pop %rdi\n  pop %rsi\n  pop %rbx\n  pop %rbp\n"
    "  ret\n"
    ".seh_endproc\n");

std::uintptr_t AddressOf(void (*function)()) { return reinterpret_cast<std::uintptr_t>(function); }

Settings SettingsWith(std::vector<std::pair<std::string, std::variant<bool, std::int32_t, std::string>>> stored) {
    formstream::Component root;
    root.className = "TCrashRep";
    root.name = "crashRep";
    for (auto& [name, value] : stored) {
        if (auto* b = std::get_if<bool>(&value)) root.properties.push_back({name, formstream::Value::Bool(*b)});
        if (auto* i = std::get_if<std::int32_t>(&value)) root.properties.push_back({name, formstream::Value::Int32(*i)});
        if (auto* s = std::get_if<std::string>(&value)) root.properties.push_back({name, formstream::Value::Str(*s)});
    }
    return Settings(formstream::WriteStream(root));
}

}  // namespace test
}  // namespace crashrep
