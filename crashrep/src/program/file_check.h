// The check that the program file is undamaged: a build step stamps a
// checksum into the resource CALIBRATE (type CREP), and the check recomputes it.
#pragma once
#include <string>

namespace crashrep {

enum class FileCheck { Intact, Damaged, NotStamped };

// Reads the program file and compares its checksum with the stamped one.
FileCheck CheckProgramFile(const std::wstring& path);

}  // namespace crashrep
