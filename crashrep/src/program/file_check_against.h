// The file check on a file on disk against a given calibration: what
// CheckProgramFile does with the program's own, and what a benchmark times
// with another program's.
#pragma once
#include <string>

#include "calibration.h"
#include "file_check.h"

namespace crashrep {

// Damaged too when the file cannot be opened or read.
FileCheck CheckFileAgainst(const std::wstring& path, const CalibrationBytes& calibration);

}  // namespace crashrep
