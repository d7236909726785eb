// The resource CALIBRATE (type CREP): a 16-byte marker, fixed before the
// final link and unique in the program file, then the file's checksum, which
// is stamped after the link. The marker also keys the symbol table's cipher;
// the checksum cannot, since it covers the enciphered table.
//
// The checksum is zlib's crc32 of the whole file with these 20 bytes read as
// zeros, stored little-endian. The program that is not stamped yet carries
// a checksum of 0 (the first stage carries 20 zeros), and a file whose true
// checksum is 0 cannot be stamped.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "file_check.h"

namespace crashrep {

inline constexpr std::size_t kMarkerSize = 16;
inline constexpr std::size_t kCalibrationSize = kMarkerSize + 4;

using CalibrationMarker = std::array<std::uint8_t, kMarkerSize>;
using CalibrationBytes = std::array<std::uint8_t, kCalibrationSize>;

CalibrationBytes MakeCalibration(const CalibrationMarker& marker, std::uint32_t fileCrc);
// Null unless `bytes` holds exactly 20 bytes.
std::optional<CalibrationBytes> AsCalibration(std::span<const std::uint8_t> bytes);
CalibrationMarker MarkerOf(const CalibrationBytes& calibration);
std::uint32_t StampedCrc(const CalibrationBytes& calibration);

// Every offset at which `pattern` starts in `file`.
std::vector<std::size_t> FindAll(std::span<const std::uint8_t> file, std::span<const std::uint8_t> pattern);

// The crc32 of `file` with the 20 bytes at `offset` read as zeros.
std::uint32_t FileCrcWithout(std::span<const std::uint8_t> file, std::size_t offset);

// The program file's check against the calibration its loaded image carries:
// NotStamped when that holds no checksum; Intact when the 20 bytes occur in
// the file exactly once and the checksum matches; otherwise Damaged.
FileCheck CheckFileBytes(std::span<const std::uint8_t> file, const CalibrationBytes& calibration);

// The same check fed the file in pieces of any size, so that it never needs
// the whole file at once: Result after the last piece.
class FileCheckStream {
public:
    explicit FileCheckStream(const CalibrationBytes& calibration);
    void Feed(std::span<const std::uint8_t> piece);
    FileCheck Result();

private:
    void Search(std::span<const std::uint8_t> bytes, std::uint64_t at, std::size_t starts);
    void AddToCrc(std::span<const std::uint8_t> bytes, std::uint64_t at);

    CalibrationBytes calibration_;
    // The file's last bytes, fewer than 20, not yet searched as starts of the
    // calibration nor added to the checksum.
    std::vector<std::uint8_t> tail_;
    std::uint64_t tailAt_ = 0;
    std::size_t found_ = 0;
    std::uint64_t foundAt_ = 0;  // the first occurrence, read as zeros
    std::uint32_t crc_ = 0;
};

}  // namespace crashrep
