// The resource EXCEPT (type CREP): the program's symbol table in the core's
// format, packed by zlib (names and file names make up most of it) and then
// enciphered with the calibration marker:
//   the table's size (4 bytes, little-endian), then its zlib stream.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "calibration.h"
#include "crashrep/symbol_table.h"

namespace crashrep {

std::vector<std::uint8_t> PackSymbolTable(const SymbolTable& table, const CalibrationMarker& marker);
// Null when the bytes do not unpack to a table under this marker (damaged, or another build's).
std::optional<SymbolTable> UnpackSymbolTable(std::span<const std::uint8_t> resource, const CalibrationMarker& marker);

}  // namespace crashrep
