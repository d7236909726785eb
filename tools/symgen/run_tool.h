// Runs one of binutils' tools and takes what it prints.
#pragma once
#include <string>
#include <vector>

namespace tarnwick::symgen {

// Throws std::runtime_error when the tool cannot start or exits with an error.
std::string RunTool(const std::vector<std::string>& command);

}  // namespace tarnwick::symgen
