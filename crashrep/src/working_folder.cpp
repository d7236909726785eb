#include "working_folder.h"

#include <windows.h>

#include "program_paths.h"
#include "win32/handles.h"

namespace crashrep {
namespace {

using win32::unique_file;

// Opened without following a link, for deletion, and not shared for delete:
// while it is open the name cannot be given to something else.
unique_file OpenEntry(const std::wstring& path) {
    return unique_file(::CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool DeleteByHandle(HANDLE entry) {
    FILE_BASIC_INFO basic{};
    if (::GetFileInformationByHandleEx(entry, FileBasicInfo, &basic, sizeof basic) &&
        (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
        basic.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        ::SetFileInformationByHandle(entry, FileBasicInfo, &basic, sizeof basic);
    }
    FILE_DISPOSITION_INFO dispose{TRUE};
    return ::SetFileInformationByHandle(entry, FileDispositionInfo, &dispose, sizeof dispose) != FALSE;
}

bool RemoveEntry(const std::wstring& path, int depth) {
    unique_file entry = OpenEntry(path);
    if (!entry) return ::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(entry.get(), FileAttributeTagInfo, &tag, sizeof tag)) return false;
    const bool link = tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    const bool folder = tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    if (folder && !link) {
        // A deeper tree than this was not made by us.
        if (depth > 32) return false;
        WIN32_FIND_DATAW found{};
        HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &found);
        const win32::unique_find searching(search);
        if (searching) {
            do {
                const std::wstring name = found.cFileName;
                if (name != L"." && name != L"..") RemoveEntry(path + L"\\" + name, depth + 1);
            } while (::FindNextFileW(search, &found));
        }
    }
    return DeleteByHandle(entry.get());
}

}  // namespace

std::wstring WorkingFolderPath() {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) return {};
    std::wstring folder(temp, n);
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder + ProgramBaseName() + L".crashRep";
}

bool RemoveTreeWithoutFollowingLinks(const std::wstring& path) {
    if (path.empty()) return true;
    RemoveEntry(path, 0);
    return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace crashrep
