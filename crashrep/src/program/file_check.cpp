/*
 * Compares a file on disk with the checksum held in a calibration block. CheckProgramFile takes
 * that block from the running image's resources and hands it to CheckFileAgainst, which streams
 * the file through a FileCheckStream and returns its verdict.
 */
#include "file_check.h"

#include <windows.h>

#include <vector>

#include "file_check_against.h"
#include "resource_bytes.h"
#include "win32/handles.h"

namespace crashrep {

FileCheck CheckFileAgainst(const std::wstring& path, const CalibrationBytes& calibration) {
    // Zero means no checksum was stamped. It is tested before the file is opened, so an unstamped
    // program gives NotStamped even when the path is bad.
    if (StampedCrc(calibration) == 0) return FileCheck::NotStamped;
    const win32::unique_file file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return FileCheck::Damaged;
    // Read in pieces rather than mapped or read whole: either would add the
    // whole file to the program's peak working set.
    FileCheckStream check(calibration);
    std::vector<std::uint8_t> piece(64 * 1024);
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &read, nullptr))
            return FileCheck::Damaged;
        // A successful read of zero bytes is the end of the file.
        if (read == 0) break;
        check.Feed(std::span(piece).first(read));
    }
    return check.Result();
}

FileCheck CheckProgramFile(const std::wstring& path) {
    const auto calibration =
        AsCalibration(ResourceBytes(::GetModuleHandleW(nullptr), L"CALIBRATE", kCrashRepResourceType));
    if (!calibration) return FileCheck::NotStamped;
    return CheckFileAgainst(path, *calibration);
}

}  // namespace crashrep
