/*
 * Lists the modules loaded in this process by ascending base address, with size, file version and
 * path. LoadedModules fetches the handles; ModuleList describes the modules and tracks the widest
 * version, and only then sorts and pads the lines, since the width is not known before.
 */
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <vector>

#include "file_version.h"
#include "report_format.h"
#include "runtime/program_file.h"
#include "system_lists.h"

namespace crashrep::report {
namespace {

struct ModuleLine {
    std::uintptr_t base = 0;
    DWORD size = 0;
    std::string version;
    std::string path;
};

std::vector<HMODULE> LoadedModules() {
    const HANDLE self = ::GetCurrentProcess();
    std::vector<HMODULE> modules(256);
    for (;;) {
        DWORD needed = 0;
        if (!::EnumProcessModules(self, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed))
            return {};
        const std::size_t count = needed / sizeof(HMODULE);
        // `needed` covers the full list even when the array was too small. With 300 modules the
        // first call has room for 256, so the array grows to 316 and the call is repeated; the 16
        // spare places allow for modules loaded in between.
        if (count <= modules.size()) {
            modules.resize(count);
            return modules;
        }
        modules.resize(count + 16);
    }
}

}  // namespace

std::string ModuleList() {
    std::vector<ModuleLine> lines;
    std::size_t versionWidth = 0;
    for (HMODULE module : LoadedModules()) {
        MODULEINFO info{};
        // A module may be unloaded since it was listed; it is then skipped.
        if (!::GetModuleInformation(::GetCurrentProcess(), module, &info, sizeof info)) continue;
        const std::wstring path = runtime::ModulePath(module);
        ModuleLine line{reinterpret_cast<std::uintptr_t>(info.lpBaseOfDll), info.SizeOfImage, FileVersionOf(path),
                        ToAnsi(path)};
        if (line.version.empty()) line.version.push_back('-');
        versionWidth = std::max(versionWidth, line.version.size());
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end(), [](const ModuleLine& a, const ModuleLine& b) { return a.base < b.base; });
    std::string text;
    for (ModuleLine& line : lines) {
        line.version.resize(versionWidth, ' ');
        text += HexAddress(line.base) + " " + Hex(line.size, 8) + " " + line.version + " " + line.path + "\n";
    }
    return text;
}

}  // namespace crashrep::report
