/*
 * Loads a calibration from disk, using AsCalibration as the check on its size; errors from
 * ReadBytes pass through to the caller.
 */
#include "calibration_file.h"

#include <stdexcept>
#include <string>

#include "file_bytes.h"

namespace tarnwick::tools {

crashrep::CalibrationBytes ReadCalibration(const std::filesystem::path& path) {
    const auto c = crashrep::AsCalibration(ReadBytes(path));
    if (!c) throw std::runtime_error(path.string() + " does not hold " + std::to_string(crashrep::kCalibrationSize) + " bytes");
    return *c;
}

}  // namespace tarnwick::tools
