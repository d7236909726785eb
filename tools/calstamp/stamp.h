// Stamps the program file's checksum into its CALIBRATE resource, found by
// the 20 bytes the final link put there: the build's marker and a zero checksum.
#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>

#include "calibration.h"

namespace tarnwick::calstamp {

class StampError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the checksum into `file` and returns it. Throws StampError unless
// the unstamped calibration occurs exactly once, or when the checksum is 0
// (which would read as "not stamped").
std::uint32_t Stamp(std::span<std::uint8_t> file, const crashrep::CalibrationMarker& marker);

}  // namespace tarnwick::calstamp
