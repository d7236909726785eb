/*
 * Finds the calibration and the packed symbol table in the running executable, unpacks the table
 * with the calibration's marker and keeps it for the life of the process. A missing, placeholder
 * or unreadable table gives null.
 */
#include "program_symbols.h"

#include <algorithm>
#include <memory>

#include "calibration.h"
#include "except_resource.h"
#include "resource_bytes.h"

namespace crashrep {

namespace {

std::unique_ptr<const SymbolTable> LoadProgramSymbols() {
    HMODULE exe = ::GetModuleHandleW(nullptr);
    const auto calibration = AsCalibration(ResourceBytes(exe, L"CALIBRATE", kCrashRepResourceType));
    const std::span<const std::uint8_t> except = ResourceBytes(exe, L"EXCEPT", kCrashRepResourceType);
    if (!calibration || except.empty()) return nullptr;
    // A first-stage image (its marker all zeros) carries only a placeholder.
    const CalibrationMarker marker = MarkerOf(*calibration);
    if (std::all_of(marker.begin(), marker.end(), [](std::uint8_t b) { return b == 0; })) return nullptr;
    std::optional<SymbolTable> table = UnpackSymbolTable(except, marker);
    if (!table) return nullptr;
    return std::make_unique<const SymbolTable>(std::move(*table));
}

}  // namespace

const SymbolTable* ProgramSymbols() {
    // Initialised once, even when threads race for it. A null result is kept too, so a failed load
    // is not tried again.
    static const std::unique_ptr<const SymbolTable> table = LoadProgramSymbols();
    return table.get();
}

}  // namespace crashrep
