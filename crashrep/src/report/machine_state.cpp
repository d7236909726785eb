/*
 * Formats a saved processor context and a copy of stack bytes as text in fixed columns. Both
 * functions work on what they are passed and read no live registers, so they can run on another
 * thread after the raise. AddRows lays out the register groups, and FlagNames spells out the flags
 * that are set.
 */
#include "machine_state.h"

#include <utility>
#include <vector>

#include "report_format.h"

namespace crashrep::report {
namespace {

using Register = std::pair<const char*, std::uint64_t>;

// Registers `perLine` to a line, three blanks apart: "rax = 0000000000000000   rbx = ...".
void AddRows(std::string& text, const std::vector<Register>& registers, std::size_t perLine, int digits) {
    for (std::size_t i = 0; i < registers.size(); ++i) {
        text += std::string(registers[i].first) + " = " + Hex(registers[i].second, digits);
        // The line ends after `perLine` registers and after the last one: 14 registers at 3 to a
        // line give four full lines and one of two.
        text += (i + 1) % perLine == 0 || i + 1 == registers.size() ? "\n" : "   ";
    }
}

// Names follow the table's order, lowest bit first, and bits without an entry are passed over:
// 0x246 gives "PF ZF IF".
std::string FlagNames(DWORD flags) {
    static constexpr std::pair<DWORD, const char*> kFlags[] = {{0x001, "CF"}, {0x004, "PF"}, {0x010, "AF"},
                                                               {0x040, "ZF"}, {0x080, "SF"}, {0x100, "TF"},
                                                               {0x200, "IF"}, {0x400, "DF"}, {0x800, "OF"}};
    std::string names;
    for (const auto& [bit, name] : kFlags)
        if (flags & bit) names.append(names.empty() ? "" : " ").append(name);
    return names;
}

}  // namespace

std::string CpuRegisters(const CONTEXT& c) {
    std::string text;
#ifdef _WIN64
    // The blank after r8 and r9 keeps their equals signs in line with the three-letter names.
    AddRows(text,
            {{"rax", c.Rax}, {"rbx", c.Rbx}, {"rcx", c.Rcx}, {"rdx", c.Rdx}, {"rsi", c.Rsi}, {"rdi", c.Rdi},
             {"r8 ", c.R8}, {"r9 ", c.R9}, {"r10", c.R10}, {"r11", c.R11}, {"r12", c.R12}, {"r13", c.R13},
             {"r14", c.R14}, {"r15", c.R15}},
            3, 16);
    AddRows(text, {{"rip", c.Rip}, {"rsp", c.Rsp}, {"rbp", c.Rbp}}, 3, 16);
#else
    AddRows(text,
            {{"eax", c.Eax}, {"ebx", c.Ebx}, {"ecx", c.Ecx}, {"edx", c.Edx}, {"esi", c.Esi}, {"edi", c.Edi}}, 3, 8);
    AddRows(text, {{"eip", c.Eip}, {"esp", c.Esp}, {"ebp", c.Ebp}}, 3, 8);
#endif
    text += "eflags = " + Hex(c.EFlags, 8);
    if (const std::string names = FlagNames(c.EFlags); !names.empty()) text += " (" + names + ")";
    text += '\n';
    AddRows(text,
            {{"cs", c.SegCs}, {"ds", c.SegDs}, {"es", c.SegEs}, {"fs", c.SegFs}, {"gs", c.SegGs}, {"ss", c.SegSs}}, 6,
            4);
    return text;
}

std::string StackDump(std::uintptr_t address, std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        std::string hex, chars;
        for (std::size_t i = 0; i < 16; ++i) {
            if (i == 8) hex += ' ';
            if (at + i < bytes.size()) {
                const std::uint8_t b = bytes[at + i];
                hex += Hex(b, 2) + " ";
                chars += b >= 0x20 && b < 0x7f ? static_cast<char>(b) : '.';
            } else {
                // Three blanks stand for an absent byte, so the characters of a short last line
                // keep their column: 20 bytes give a second line with 4 bytes and 12 blank places.
                hex += "   ";
            }
        }
        text += HexAddress(address + at) + "  " + hex + " " + chars + "\n";
    }
    return text;
}

}  // namespace crashrep::report
