#pragma once
// A CALIBRATE file as symgen writes it and calstamp reads it.
#include <filesystem>

#include "calibration.h"

namespace tarnwick::tools {

// Throws std::runtime_error unless the file holds exactly the calibration's 20 bytes.
crashrep::CalibrationBytes ReadCalibration(const std::filesystem::path& path);

}  // namespace tarnwick::tools
