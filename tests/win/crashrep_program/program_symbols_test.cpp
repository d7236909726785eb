/*
 * Looks up addresses of the running program in its own symbol table and compares the names, file
 * and lines found with what the compiler knew. MarkedFunction returns an address within itself and
 * the line of the call made there; Rva turns addresses into the offsets from the module's start
 * that Lookup takes. Expected lines come from __LINE__ + 1, so nothing may be put between such a
 * constant and the line it marks.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <exception>

#include "program_symbols.h"

namespace {

// Volatile, so the compiler cannot drop the write that follows the call.
volatile int sink = 0;

struct Mark {
    std::uintptr_t returnAddress;
    std::uint32_t callLine;
};

// Inlined, it would report the return address of its caller instead.
[[gnu::noinline]] std::uintptr_t ReturnAddress() {
    return reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
}

constexpr std::uint32_t kMarkedLine = __LINE__ + 1;
[[gnu::noinline]] Mark MarkedFunction() {
    constexpr std::uint32_t callLine = __LINE__ + 1;
    const std::uintptr_t at = ReturnAddress();
    sink = 1;  // work after the call, so it stays a call and returns here
    return {at, callLine};
}

std::uint32_t Rva(std::uintptr_t address) {
    return static_cast<std::uint32_t>(address - reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr)));
}

TEST(StampedProgram, ItsSymbolsNameAFunctionWithItsFileAndLines) {
    const crashrep::SymbolTable* symbols = crashrep::ProgramSymbols();
    ASSERT_NE(symbols, nullptr);
    // The same pointer twice shows that the table is kept.
    EXPECT_EQ(symbols, crashrep::ProgramSymbols());  // loaded once

    const std::uint32_t start = Rva(reinterpret_cast<std::uintptr_t>(&MarkedFunction));
    const Mark mark = MarkedFunction();
    // The call instruction ends just before the return address.
    const auto match = symbols->Lookup(Rva(mark.returnAddress) - 1);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->function, "(anonymous namespace)::MarkedFunction()");
    EXPECT_EQ(match->functionStart, start);
    EXPECT_EQ(match->file, "program_symbols_test.cpp");
    EXPECT_EQ(match->line, mark.callLine);
    EXPECT_EQ(match->functionLine, kMarkedLine);

    // The very first byte must belong to the function as well, not to the one before it.
    const auto entry = symbols->Lookup(start);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->function, "(anonymous namespace)::MarkedFunction()");
    EXPECT_EQ(entry->functionLine, kMarkedLine);
}

TEST(StampedProgram, ItsSymbolsNameLibraryCodeWithoutLineTablesToo) {
    const crashrep::SymbolTable* symbols = crashrep::ProgramSymbols();
    ASSERT_NE(symbols, nullptr);
    // Far more functions than the test's own code has, so the libraries linked in must be among
    // them.
    EXPECT_GT(symbols->Functions().size(), 1000u);
    const struct {
        std::uintptr_t address;
        const char* name;
    } cases[] = {
        {reinterpret_cast<std::uintptr_t>(&::memcpy), "memcpy"},  // the thunk of an import from msvcrt
        {reinterpret_cast<std::uintptr_t>(&std::terminate), "std::terminate()"},  // the static libstdc++
    };
    // File and line are left out, as this code has no line tables. Each address is a function's
    // entry, so the start found must equal it.
    for (const auto& c : cases) {
        const auto match = symbols->Lookup(Rva(c.address));
        ASSERT_TRUE(match) << c.name;
        EXPECT_EQ(match->function, c.name);
        EXPECT_EQ(match->functionStart, Rva(c.address));
    }
}

}  // namespace
