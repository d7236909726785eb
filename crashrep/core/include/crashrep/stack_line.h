// One line of a call stack in the bug report:
//
//   00401a2b +0x1a tarnwick.exe tarnwick_u.cpp:42 +3 Tftarnwick::WriteScancodeMap
//
// the address, its distance from the function's start, the module's file name,
// the source file and line, the line's distance from the function's first line
// and the function's name, separated by one blank. A part that is not known is
// left out with its blank.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace crashrep {

struct StackFrame {
    std::uint64_t address = 0;
    std::string module;                         // the module's path or file name; empty: unknown
    std::string sourceFile;                     // empty: unknown
    std::uint32_t line = 0;                     // 0: unknown; shown only with a source file
    std::string function;                       // empty: unknown
    std::optional<std::uint64_t> functionStart;  // the function's first address
    std::uint32_t functionLine = 0;             // the function's first line; 0: unknown
};

struct StackLineOptions {
    int addressDigits = 8;          // 8 on i686, 16 on x86_64
    bool relativeAddress = true;    // ShowRelAddrs
    bool relativeLine = true;       // ShowRelLines
};

std::string FormatStackLine(const StackFrame& frame, const StackLineOptions& options);

}  // namespace crashrep
