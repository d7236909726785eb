// The report's sections that list the system around the program: its loaded
// modules, the running processes and the installed devices.
#pragma once
#include <string>

namespace crashrep::report {

// "modules": one line per loaded module, by base: base, size, file version, path.
std::string ModuleList();

// "processes": one line per running process: its id, its parent's id, its thread count and its file name.
std::string ProcessList();

// "hardware": the installed devices by class, classes and devices sorted.
std::string HardwareList();

}  // namespace crashrep::report
