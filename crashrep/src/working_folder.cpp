#include "working_folder.h"

#include <windows.h>

#include <vector>

#include "program_paths.h"
#include "win32/handles.h"

namespace crashrep {
namespace {

using win32::unique_file;

// Opened without following a link, for listing and deletion, and not shared
// for delete: while it is open the name cannot be given to something else.
unique_file OpenEntry(const std::wstring& path) {
    return unique_file(::CreateFileW(path.c_str(),
                                     DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | FILE_LIST_DIRECTORY,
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

// The names in an open folder, read through its handle. A listing by name
// would open the folder a second time, which the share mode of this handle
// may refuse (Wine's FindFirstFileW does not share delete).
std::vector<std::wstring> NamesIn(HANDLE folder) {
    std::vector<std::wstring> names;
    std::vector<LONGLONG> buffer(1024);  // aligned as the entries must be
    const auto bytes = static_cast<DWORD>(buffer.size() * sizeof buffer[0]);
    FILE_INFO_BY_HANDLE_CLASS next = FileIdBothDirectoryRestartInfo;
    while (::GetFileInformationByHandleEx(folder, next, buffer.data(), bytes)) {
        next = FileIdBothDirectoryInfo;
        for (std::size_t at = 0;;) {
            const auto* entry =
                reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(reinterpret_cast<const unsigned char*>(buffer.data()) + at);
            const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") names.push_back(name);
            if (!entry->NextEntryOffset) break;
            at += entry->NextEntryOffset;
        }
    }
    return names;
}

bool RemoveEntry(const std::wstring& path, int depth) {
    unique_file entry = OpenEntry(path);
    if (!entry) return ::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(entry.get(), FileAttributeTagInfo, &tag, sizeof tag)) return false;
    const bool link = tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    const bool folder = tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // Wine opens what a Unix symbolic link points to even so, and shows the link
    // only in the attributes of its name: through this handle the target would
    // be emptied and removed. Such a link is left as it is.
    const DWORD named = ::GetFileAttributesW(path.c_str());
    if (!link && named != INVALID_FILE_ATTRIBUTES && (named & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    if (folder && !link) {
        // A deeper tree than this was not made by us.
        if (depth > 32) return false;
        for (const std::wstring& name : NamesIn(entry.get())) RemoveEntry(path + L"\\" + name, depth + 1);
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
