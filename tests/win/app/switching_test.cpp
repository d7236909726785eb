// A click on the glow button writes or deletes the map, then shows the state read back.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "runtime/exceptions.h"
#include "win32/registry.h"

namespace tarnwick::test {
namespace {

// Ends just before the result code, so a case can append "0" for success or "5" for access denied.
// It must stay above the lists that use it, as globals in one file are initialised in order of
// definition.
const std::string kOpenForWriting =
    "RegOpenKeyExW(HKLM, SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout, 0xF003F) = ";
// A write sets the value without querying it first: the flag in the window, not the registry,
// chose this branch.
const std::vector<std::string> kWrite = {kOpenForWriting + "0", "RegSetValueExW(hkey, Scancode Map, REG_BINARY, 20) = 0",
                                         "RegCloseKey(hkey) = 0"};
// A delete first asks whether the value exists, and calls RegDeleteValueW once the query has
// answered 0.
const std::vector<std::string> kDelete = {kOpenForWriting + "0", "RegQueryValueExW(hkey, Scancode Map, type+size) = 0",
                                          "RegDeleteValueW(hkey, Scancode Map) = 0", "RegCloseKey(hkey) = 0"};
// The state display that follows every switch, read-only: with the map found, and without.
const std::string kOpenForReading =
    "RegOpenKeyExW(HKLM, SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout, 0x20019) = 0";
const std::vector<std::string> kReadFound = {kOpenForReading, "RegQueryValueExW(hkey, Scancode Map, type+size) = 0",
                                             "RegCloseKey(hkey) = 0"};
const std::vector<std::string> kReadNone = {kOpenForReading, "RegQueryValueExW(hkey, Scancode Map, type+size) = 2",
                                            "RegCloseKey(hkey) = 0"};

// Takes the first list by value, so joining leaves the shared constants as they were.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The registry before the click. VanishesBeforeDelete starts like OurMap, but the value is removed
// between the query and the delete.
enum class Before { Nothing, OurMap, ForeignText, VanishesBeforeDelete };

// A starting state, the full list of registry calls the click must make, and what is left in the
// registry and on the window afterwards.
struct SwitchCase {
    const char* name;
    Before before;
    bool refuseWriteOpen;
    std::vector<std::string> calls;  // the switch's, then the state display's
    bool mapAfter;
    const wchar_t* status;
    int flag;
};

// In the vanishing row the delete returns 2, file not found, and the switch still ends normally
// because the value is gone as wanted. In the last row the refused open gives 5: nothing is
// written, no error is raised, and the state display still runs and shows ENABLED.
const SwitchCase kSwitchCases[] = {
    {"writes_when_none", Before::Nothing, false, Then(kWrite, kReadFound), true, L"Caps Lock Is Currently DISABLED", 1},
    {"deletes_when_present", Before::OurMap, false, Then(kDelete, kReadNone), false, L"Caps Lock Is Currently ENABLED",
     0},
    {"deletes_a_foreign_value_whole", Before::ForeignText, false, Then(kDelete, kReadNone), false,
     L"Caps Lock Is Currently ENABLED", 0},
    {"value_vanishes_before_the_delete", Before::VanishesBeforeDelete, false,
     Then({kOpenForWriting + "0", "RegQueryValueExW(hkey, Scancode Map, type+size) = 0",
           "RegDeleteValueW(hkey, Scancode Map) = 2", "RegCloseKey(hkey) = 0"},
          kReadNone),
     false, L"Caps Lock Is Currently ENABLED", 0},
    {"no_write_access_changes_nothing", Before::Nothing, true, Then({kOpenForWriting + "5"}, kReadNone), false,
     L"Caps Lock Is Currently ENABLED", 0},
};

class SwitchingTest : public KeyboardLayoutTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchingTest, ClickSwitchesAndReadsBack) {
    const SwitchCase& c = GetParam();
    // Stored before the window loads, so the create handler sets the flag to 1 and the click takes
    // the deleting branch.
    if (c.before == Before::OurMap || c.before == Before::VanishesBeforeDelete) PutMap(REG_BINARY, kCapsLockOffMap);
    if (c.before == Before::ForeignText) PutMap(REG_SZ, StringBytes(L"00 00 00 00 other keys"));
    auto w = LoadMainWindow();

    // Created after loading, so the create handler's own read is not part of the trace.
    RegistryProbe probe;
    // Refuses only the full-access open used for writing; the state display opens with a smaller
    // mask and still succeeds.
    if (c.refuseWriteOpen) probe.RefuseOpenWith({KEY_ALL_ACCESS});
    if (c.before == Before::VanishesBeforeDelete)
        probe.Before("RegDeleteValueW", [](const RegistryCall&) {
            // Runs after the query has found the value and just before the real delete. These
            // calls are the test's own and are not in the expected trace.
            RemoveRegistryValue(HKEY_LOCAL_MACHINE, kKeyboardLayoutKey, kScancodeMapName);
        });
    w->tarnwick_toggle_btn->Click();  // through the handler the resource bound by name

    const auto stored = StoredMap();
    if (c.mapAfter) {
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->type, static_cast<DWORD>(REG_BINARY));
        EXPECT_EQ(stored->data, kCapsLockOffMap);
    } else {
        EXPECT_FALSE(stored);
    }
    EXPECT_EQ(w->status->Caption(), c.status);
    EXPECT_EQ(w->RemapActive, c.flag);

    EXPECT_EQ(probe.Trace(), c.calls) << "the state display follows every switch";
    // A switch may only open the key; creating it would change a machine on which the key is
    // absent.
    for (const auto& call : probe.Calls()) EXPECT_NE(call.function, "RegCreateKeyExW");
    EXPECT_EQ(probe.OpenKeys(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchingTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag is out of date here: it was read before the other value arrived. The click trusts the
// flag and writes, so both the type and the data of the foreign value are replaced.
TEST_F(KeyboardLayoutTest, AForeignValueWithTheFlagAtZeroIsReplacedWhole) {
    auto w = LoadMainWindow();  // reads "no map": flag 0
    PutMap(REG_SZ, StringBytes(L"written meanwhile by another tool"));
    w->tarnwick_toggle_btn->Click();
    const auto stored = StoredMap();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(stored->data, kCapsLockOffMap);
}

TEST_F(KeyboardLayoutTest, TwoClicksEndWhereTheyBegan) {
    auto w = LoadMainWindow();
    RegistryProbe probe;
    w->tarnwick_toggle_btn->Click();
    ASSERT_EQ(StoredMap(), (RegistryValue{REG_BINARY, kCapsLockOffMap}));
    w->tarnwick_toggle_btn->Click();
    // The read after the first click sets the flag to 1, which sends the second click down the
    // deleting branch. Together that makes 3 + 3 + 4 + 3 = 13 calls.
    EXPECT_EQ(probe.Trace(), Then(Then(kWrite, kReadFound), Then(kDelete, kReadNone)));
    EXPECT_EQ(probe.OpenKeys(), 0u);
    EXPECT_FALSE(StoredMap());
    EXPECT_EQ(w->status->Caption(), L"Caps Lock Is Currently ENABLED");
    EXPECT_EQ(w->tarnwick_toggle_btn->Caption(), L"Click Here To DISABLE Caps Lock");
    EXPECT_EQ(w->RemapActive, 0);
}

// Click calls the handler directly, with no window procedure in between, so the exception reaches
// the test.
TEST_F(KeyboardLayoutTest, ARefusedWriteRaisesAndLeavesTextsAndFlag) {
    auto w = LoadMainWindow();
    RegistryProbe probe;
    // Only the set call fails. The key is open by then, so it has to be closed while the exception
    // unwinds.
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

// The same failure, but arriving through window messages. The exception must be caught on the way
// and handed to the application, since it must not pass through the system's message dispatch.
TEST_F(KeyboardLayoutTest, ARefusedWriteFromARealClickReachesTheApplicationAndTheWindowGoesOn) {
    auto w = LoadMainWindow();
    RegistryProbe probe;
    probe.Refuse("RegSetValueExW");
    AppEnvironment::LastException().clear();
    HWND button = w->tarnwick_toggle_btn->Handle();
    ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(AppEnvironment::LastException(), L"Failed to set data for 'Scancode Map'");
    // The press gives the button the mouse capture. If the failing handler left it in place, later
    // mouse input would keep going to the button.
    EXPECT_NE(::GetCapture(), button);
    EXPECT_TRUE(::IsWindow(w->Handle()));
}

}  // namespace
}  // namespace tarnwick::test
