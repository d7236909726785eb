/*
 * Lists the devices present in the machine, grouped by device class and sorted by name within a
 * class. HardwareList walks a SetupAPI device set owned by DeviceList, reads the texts through
 * TextProperty and collects the names in a map, whose key order becomes the order of the groups.
 */
#include <windows.h>

#include <setupapi.h>

#include <algorithm>
#include <map>
#include <vector>

#include "report_format.h"
#include "system_lists.h"

namespace crashrep::report {
namespace {

// Owns the device set; copying is off because two owners would destroy it twice.
struct DeviceList {
    HDEVINFO set;
    explicit DeviceList(HDEVINFO s) : set(s) {}
    DeviceList(const DeviceList&) = delete;
    DeviceList& operator=(const DeviceList&) = delete;
    ~DeviceList() {
        if (set != INVALID_HANDLE_VALUE) ::SetupDiDestroyDeviceInfoList(set);
    }
};

std::string TextProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t buffer[512] = {};
    DWORD type = 0;
    // The size passed leaves out the last wchar_t of the zeroed buffer, so the text stays
    // terminated. Of a REG_MULTI_SZ only the first string is taken.
    if (!::SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, reinterpret_cast<BYTE*>(buffer),
                                             sizeof buffer - sizeof(wchar_t), nullptr) ||
        (type != REG_SZ && type != REG_MULTI_SZ))
        return {};
    return ToAnsi(buffer);
}

}  // namespace

std::string HardwareList() {
    const DeviceList devices(::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT));
    if (devices.set == INVALID_HANDLE_VALUE) return {};
    std::map<std::string, std::vector<std::string>> byClass;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD i = 0; ::SetupDiEnumDeviceInfo(devices.set, i, &device); ++i) {
        std::string name = TextProperty(devices.set, device, SPDRP_FRIENDLYNAME);
        // Not every device has a friendly name; one without a description either is left out.
        if (name.empty()) name = TextProperty(devices.set, device, SPDRP_DEVICEDESC);
        if (name.empty()) continue;
        std::string deviceClass = TextProperty(devices.set, device, SPDRP_CLASS);
        byClass[deviceClass.empty() ? "(no class)" : deviceClass].push_back(std::move(name));
    }
    std::string text;
    for (auto& [deviceClass, names] : byClass) {
        std::sort(names.begin(), names.end());
        text += deviceClass + ":\n";
        for (const std::string& name : names) text += "  " + name + "\n";
    }
    return text;
}

}  // namespace crashrep::report
