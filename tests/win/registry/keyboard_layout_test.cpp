// The switch's own round trip on the real key: write the map, read the state, delete the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry_probe.h"
#include "win32/registry.h"

namespace {

using tarnwick::test::ReadRegistryValue;
using tarnwick::test::RegistryProbe;
using tarnwick::test::RegistryValue;
using tarnwick::test::RemoveRegistryValue;
using tarnwick::test::SavedRegistryValue;

// Without a leading backslash, as the direct Win32 helpers need it. The TRegistry calls below add
// one to make the path absolute.
const std::wstring kPath = L"SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout";
const std::wstring kName = L"Scancode Map";
// TRegistry drops the leading backslash before the system sees the path. 0xF003F is
// KEY_ALL_ACCESS, the mask OpenKey asks for by default.
const std::string kOpenForWrite = "RegOpenKeyExW(HKLM, SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout, 0xF003F) = 0";

class KeyboardLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows always has the key; a bare Wine prefix may not.
        tarnwick::test::system_hkey k;
        // Calls the system directly, so the probe, already in force as a member, logs nothing
        // here.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ,
                                    nullptr, k.put(), nullptr),
                  ERROR_SUCCESS);
        // The result is ignored because the value may well be absent. By now `saved` holds the
        // original, since members are constructed before SetUp runs.
        RemoveRegistryValue(HKEY_LOCAL_MACHINE, kPath, kName);
    }

    // Declared before the probe, so it is destroyed after it and restores the value last.
    SavedRegistryValue saved{HKEY_LOCAL_MACHINE, kPath, kName};
    RegistryProbe probe;
};

TEST_F(KeyboardLayout, WriteThenReadThenDeleteMakeExactlyTheSwitchCalls) {
    // Caps Lock (0x3A) mapped to nothing.
    const std::vector<BYTE> image{0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0x3A, 0, 0, 0, 0, 0};
    {
        win32::TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(L"\\" + kPath, false));
        // The image is two zero DWORDs, a count of 2, one mapping and a zero terminator: 8 + 4 + 4
        // + 4 = 20 bytes. The count includes the terminator.
        reg.WriteBinaryData(kName, image.data(), static_cast<DWORD>(image.size()));
        reg.CloseKey();
    }
    // Checked after the block ends, so a second close by the destructor would show up as an extra
    // line.
    EXPECT_EQ(probe.Trace(), (std::vector<std::string>{kOpenForWrite,
                                                       "RegSetValueExW(hkey, Scancode Map, REG_BINARY, 20) = 0",
                                                       "RegCloseKey(hkey) = 0"}));
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, kPath, kName), (RegistryValue{REG_BINARY, image}));
    probe.ClearLog();

    {
        win32::TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKeyReadOnly(L"\\" + kPath));
        EXPECT_TRUE(reg.ValueExists(kName));
        reg.CloseKey();
    }
    // 0x20019 is KEY_READ. It succeeds, so no narrower mask is tried.
    EXPECT_EQ(probe.Trace(),
              (std::vector<std::string>{"RegOpenKeyExW(HKLM, SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout, "
                                        "0x20019) = 0",
                                        "RegQueryValueExW(hkey, Scancode Map, type+size) = 0", "RegCloseKey(hkey) = 0"}));
    probe.ClearLog();

    {
        win32::TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(L"\\" + kPath, false));
        if (reg.ValueExists(kName)) reg.DeleteValue(kName);
        reg.CloseKey();
    }
    EXPECT_EQ(probe.Trace(), (std::vector<std::string>{kOpenForWrite,
                                                       "RegQueryValueExW(hkey, Scancode Map, type+size) = 0",
                                                       "RegDeleteValueW(hkey, Scancode Map) = 0", "RegCloseKey(hkey) = 0"}));
    // SetUp made sure the key exists, so nullopt here means that the value is gone, not the key.
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, kPath, kName), std::nullopt);
    EXPECT_EQ(probe.OpenKeys(), 0u);
}

}  // namespace
