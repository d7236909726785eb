// The bug report as plain 8-bit text, every line ended by CR LF:
//
//   exception class  : ERegistryException
//   exception message: Failed to set data for 'Scancode Map'
//   callstack crc    : 1a2b3c4d-...
//
//   call stack:
//   00401a2b +0x1a tarnwick.exe tarnwick_u.cpp:42 +3 Tftarnwick::WriteScancodeMap
//
//   modules:
//   ...
//
// Header fields one per line, the names padded with blanks to the longest one,
// then ": " and the value; a value's further lines stand under its first one.
// Each section follows after an empty line: its name and ":" on a line of its
// own, then its body, whose line breaks (CR LF, LF or CR) all become CR LF.
#pragma once
#include <string>
#include <string_view>

#include "crashrep/bug_report.h"

namespace crashrep {

std::string ReportText(const BugReport& report);

// The text's lines, each ended by CR LF (none for an empty text).
std::string CrLfLines(std::string_view text);

}  // namespace crashrep
