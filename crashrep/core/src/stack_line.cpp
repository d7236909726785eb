/*
 * Formats one stack frame as a line of text whose parts are separated by blanks, leaving out those
 * the frame does not know or the options switch off.
 */
#include "crashrep/stack_line.h"

#include <cstdio>

#include "text_util.h"

namespace crashrep {

namespace {

// `lead` and the number in hex, at least `digits` of them.
std::string Hex(const char* lead, std::uint64_t v, int digits) {
    // Sixteen hex digits are enough for 64 bits, so the value itself fits with a short lead.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%0*llx", lead, digits, static_cast<unsigned long long>(v));
    return buffer;
}

void AddPart(std::string& line, std::string_view part) {
    // Skipping empty parts here avoids double blanks where a frame has no module or function name.
    if (part.empty()) return;
    if (!line.empty()) line.push_back(' ');
    line.append(part);
}

}  // namespace

// A full line reads "00401a2c +0x2c app.exe main.cpp:42 +3 Run" for 8 digits, a function start of
// 0x401a00 and a function line of 39.
std::string FormatStackLine(const StackFrame& f, const StackLineOptions& o) {
    std::string line = Hex("", f.address, o.addressDigits);
    // The comparison keeps the unsigned difference from wrapping round when the start lies above
    // the address.
    if (o.relativeAddress && f.functionStart && *f.functionStart <= f.address)
        AddPart(line, Hex("+0x", f.address - *f.functionStart, 1));
    AddPart(line, detail::FileNameOf(f.module));
    if (!f.sourceFile.empty()) {
        AddPart(line, f.line ? f.sourceFile + ":" + std::to_string(f.line) : f.sourceFile);
        if (o.relativeLine && f.line && f.functionLine && f.functionLine <= f.line)
            line.append(" +").append(std::to_string(f.line - f.functionLine));
    }
    AddPart(line, f.function);
    return line;
}

}  // namespace crashrep
