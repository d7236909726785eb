/*
 * Finds the bug-report file's path from the settings and replaces the file's content with a
 * report, making the folders first because opening creates only the file.
 */
#include "bug_report_file.h"

#include <windows.h>

#include "crashrep/placeholders.h"
#include "program_paths.h"
#include "setting_texts.h"
#include "win32/handles.h"

namespace crashrep {
namespace {

// Creates each missing folder on the path of `file`.
void CreateFoldersFor(const std::wstring& file) {
    // Starting at index 3 passes the root of a drive path: "C:\a\b.txt" creates only "C:\a".
    // Results are ignored, as an existing folder fails too; the opening afterwards shows whether
    // the path works.
    for (std::size_t at = file.find_first_of(L"\\/", 3); at != std::wstring::npos;
         at = file.find_first_of(L"\\/", at + 1)) {
        ::CreateDirectoryW(file.substr(0, at).c_str(), nullptr);
    }
}

}  // namespace

std::wstring BugReportFilePath(const Settings& settings) {
    return InProgramFolder(FromAnsi(ExpandBugRepFile(settings.Text("BugRepFile"), ProgramPlaceholders())));
}

bool SaveBugReport(const std::wstring& path, std::string_view reportText) {
    CreateFoldersFor(path);
    win32::unique_file file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    // OPEN_ALWAYS keeps the old content, so without SetEndOfFile the tail of a longer report would
    // remain.
    const std::string content = std::string(reportText) + "\r\n";
    DWORD written = 0;
    return ::WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
           written == content.size() && ::SetEndOfFile(file.get());
}

}  // namespace crashrep
