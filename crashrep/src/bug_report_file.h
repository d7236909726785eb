// The bug-report file: where it is, and saving a report into it.
#pragma once
#include <string>
#include <string_view>

#include "crashrep/settings.h"

namespace crashrep {

// BugRepFile with its placeholders expanded, a relative name taken from the
// program's folder.
std::wstring BugReportFilePath(const Settings& settings);

// Opens the file for reading and writing, not shared, creating it and the
// folders on its way when missing; writes the report and an empty line from
// its start and cuts the file after them. False when it could not be opened
// or written; nothing is shown either way.
bool SaveBugReport(const std::wstring& path, std::string_view reportText);

}  // namespace crashrep
