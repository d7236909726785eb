// The report's sections of the processor state at the raise: the registers
// and the bytes at the stack pointer.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace crashrep::report {

// "cpu registers": the general registers, the instruction and stack pointers,
// the flags (with the set status flags named) and the segment registers.
std::string CpuRegisters(const CONTEXT& context);

// "stack dump": 16 bytes per line, each line the address, the bytes in hex and
// their printable characters ("." for the others).
std::string StackDump(std::uintptr_t address, std::span<const std::uint8_t> bytes);

}  // namespace crashrep::report
