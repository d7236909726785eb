// A click on the glow button writes or deletes the map, then shows the state read back.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "runtime/exceptions.h"
#include "win32/registry.h"

namespace tarnwick::test {
namespace {

const std::string kOpenForWriting =
    "RegOpenKeyExW(HKLM, SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout, 0xF003F) = ";
const std::string kOpenForReading =
    "RegOpenKeyExW(HKLM, SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout, 0x20019) = 0";

enum class Before { Nothing, OurMap, ForeignText, VanishesBeforeDelete };

struct SwitchCase {
    const char* name;
    Before before;
    bool refuseWriteOpen;
    std::vector<std::string> switchCalls;  // the calls before the state display's
    bool mapAfter;
    const wchar_t* status;
    int flag;
};

const SwitchCase kSwitchCases[] = {
    {"writes_when_none", Before::Nothing, false,
     {kOpenForWriting + "0", "RegSetValueExW(hkey, Scancode Map, REG_BINARY, 20) = 0", "RegCloseKey(hkey) = 0"},
     true, L"Caps Lock Is Currently DISABLED", 1},
    {"deletes_when_present", Before::OurMap, false,
     {kOpenForWriting + "0", "RegQueryValueExW(hkey, Scancode Map, type+size) = 0",
      "RegDeleteValueW(hkey, Scancode Map) = 0", "RegCloseKey(hkey) = 0"},
     false, L"Caps Lock Is Currently ENABLED", 0},
    {"deletes_a_foreign_value_whole", Before::ForeignText, false,
     {kOpenForWriting + "0", "RegQueryValueExW(hkey, Scancode Map, type+size) = 0",
      "RegDeleteValueW(hkey, Scancode Map) = 0", "RegCloseKey(hkey) = 0"},
     false, L"Caps Lock Is Currently ENABLED", 0},
    {"value_vanishes_before_the_delete", Before::VanishesBeforeDelete, false,
     {kOpenForWriting + "0", "RegQueryValueExW(hkey, Scancode Map, type+size) = 0",
      "RegDeleteValueW(hkey, Scancode Map) = 2", "RegCloseKey(hkey) = 0"},
     false, L"Caps Lock Is Currently ENABLED", 0},
    {"no_write_access_changes_nothing", Before::Nothing, true, {kOpenForWriting + "5"}, false,
     L"Caps Lock Is Currently ENABLED", 0},
};

class SwitchingTest : public KeyboardLayoutTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchingTest, ClickSwitchesAndReadsBack) {
    const SwitchCase& c = GetParam();
    if (c.before == Before::OurMap || c.before == Before::VanishesBeforeDelete) PutMap(REG_BINARY, kMapBytes);
    if (c.before == Before::ForeignText) PutMap(REG_SZ, StringBytes(L"00 00 00 00 other keys"));
    auto w = LoadMainWindow();

    RegistryProbe probe;
    if (c.refuseWriteOpen) probe.RefuseOpenWith({KEY_ALL_ACCESS});
    if (c.before == Before::VanishesBeforeDelete)
        probe.Before("RegDeleteValueW", [](const RegistryCall&) { RemoveRegistryValue(HKEY_LOCAL_MACHINE, kLayoutKey, kValue); });
    w->tarnwick_toggle_btn->Click();  // through the handler the resource bound by name

    const auto stored = StoredMap();
    if (c.mapAfter) {
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->type, static_cast<DWORD>(REG_BINARY));
        EXPECT_EQ(stored->data, kMapBytes);
    } else {
        EXPECT_FALSE(stored);
    }
    EXPECT_EQ(w->status->Caption(), c.status);
    EXPECT_EQ(w->RemapActive, c.flag);

    auto trace = probe.Trace();
    ASSERT_GE(trace.size(), c.switchCalls.size() + 1);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + c.switchCalls.size()), c.switchCalls);
    EXPECT_EQ(trace[c.switchCalls.size()], kOpenForReading) << "the state display follows every switch";
    for (const auto& call : probe.Calls()) EXPECT_NE(call.function, "RegCreateKeyExW");
    EXPECT_EQ(probe.OpenKeys(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchingTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardLayoutTest, AForeignValueWithTheFlagAtZeroIsReplacedWhole) {
    auto w = LoadMainWindow();  // reads "no map": flag 0
    PutMap(REG_SZ, StringBytes(L"written meanwhile by another tool"));
    w->tarnwick_toggle_btn->Click();
    const auto stored = StoredMap();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(stored->data, kMapBytes);
}

TEST_F(KeyboardLayoutTest, TwoClicksEndWhereTheyBegan) {
    auto w = LoadMainWindow();
    w->tarnwick_toggle_btn->Click();
    w->tarnwick_toggle_btn->Click();
    EXPECT_FALSE(StoredMap());
    EXPECT_EQ(w->status->Caption(), L"Caps Lock Is Currently ENABLED");
    EXPECT_EQ(w->tarnwick_toggle_btn->Caption(), L"Click Here To DISABLE Caps Lock");
    EXPECT_EQ(w->RemapActive, 0);
}

TEST_F(KeyboardLayoutTest, ARefusedWriteRaisesAndLeavesTextsAndFlag) {
    auto w = LoadMainWindow();
    RegistryProbe probe;
    probe.Refuse("RegSetValueExW");
    try {
        w->tarnwick_toggle_btn->Click();
        FAIL() << "the refused write must raise";
    } catch (const win32::ERegistryException& e) {
        EXPECT_EQ(e.Message(), L"Failed to set data for 'Scancode Map'");
    }
    EXPECT_FALSE(StoredMap());
    EXPECT_EQ(w->status->Caption(), L"Caps Lock Is Currently ENABLED");
    EXPECT_EQ(w->tarnwick_toggle_btn->Caption(), L"Click Here To DISABLE Caps Lock");
    EXPECT_EQ(w->RemapActive, 0);
    EXPECT_EQ(probe.Functions().back(), "RegCloseKey") << "the key is released on the way out";
    EXPECT_EQ(probe.OpenKeys(), 0u);
}

TEST_F(KeyboardLayoutTest, ARefusedWriteFromARealClickReachesTheApplicationAndTheWindowGoesOn) {
    auto w = LoadMainWindow();
    RegistryProbe probe;
    probe.Refuse("RegSetValueExW");
    AppEnvironment::LastException().clear();
    HWND button = w->tarnwick_toggle_btn->Handle();
    ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(AppEnvironment::LastException(), L"Failed to set data for 'Scancode Map'");
    EXPECT_NE(::GetCapture(), button);
    EXPECT_TRUE(::IsWindow(w->Handle()));
}

}  // namespace
}  // namespace tarnwick::test
