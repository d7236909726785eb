#include "file_check.h"

#include <windows.h>

#include "file_check_mapped.h"
#include "resource_bytes.h"
#include "win32/handles.h"

namespace crashrep {

namespace {

void Unmap(const void* view) noexcept { ::UnmapViewOfFile(view); }
using unique_view = win32::unique_handle<const void*, Unmap>;

}  // namespace

FileCheck CheckMappedFile(const std::wstring& path, const CalibrationBytes& calibration) {
    if (StampedCrc(calibration) == 0) return FileCheck::NotStamped;
    // Mapped rather than read: the check touches each page once, and the
    // program file is mostly in the cache already.
    HANDLE opened = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    const win32::unique_handle_t file(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart == 0) return FileCheck::Damaged;
    const win32::unique_handle_t mapping(::CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping) return FileCheck::Damaged;
    const unique_view view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view) return FileCheck::Damaged;
    return CheckFileBytes({static_cast<const std::uint8_t*>(view.get()), static_cast<std::size_t>(size.QuadPart)},
                          calibration);
}

FileCheck CheckProgramFile(const std::wstring& path) {
    const auto calibration =
        AsCalibration(ResourceBytes(::GetModuleHandleW(nullptr), L"CALIBRATE", kCrashRepResourceType));
    if (!calibration) return FileCheck::NotStamped;
    return CheckMappedFile(path, *calibration);
}

}  // namespace crashrep
