// The file version of a module's version block ("1.1.0.0").
#pragma once
#include <string>

namespace crashrep::report {

// Empty when the file has no version block.
std::string FileVersionOf(const std::wstring& path);

}  // namespace crashrep::report
