/*
 * Puts a file's checksum into its own bytes, in memory only. The search pattern carries a zero
 * checksum, so a file that is already stamped no longer matches and is refused.
 */
#include "stamp.h"

#include <algorithm>
#include <string>

namespace tarnwick::calstamp {

std::uint32_t Stamp(std::span<std::uint8_t> file, const crashrep::CalibrationMarker& marker) {
    const crashrep::CalibrationBytes unstamped = crashrep::MakeCalibration(marker, 0);
    const std::vector<std::size_t> at = crashrep::FindAll(file, unstamped);
    if (at.size() != 1)
        throw StampError("the unstamped calibration occurs " + std::to_string(at.size()) + " times, not once");
    // Computed before the copy below, while the file still holds its linked bytes.
    const std::uint32_t crc = crashrep::FileCrcWithout(file, at.front());
    if (crc == 0) throw StampError("the file's checksum is 0, which cannot be told from no checksum");
    const crashrep::CalibrationBytes stamped = crashrep::MakeCalibration(marker, crc);
    std::copy(stamped.begin(), stamped.end(), file.begin() + static_cast<std::ptrdiff_t>(at.front()));
    return crc;
}

}  // namespace tarnwick::calstamp
