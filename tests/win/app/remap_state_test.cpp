// What the window shows for each state of the registry, and which calls it makes to find out.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace tarnwick::test {
namespace {

// What is stored under the value name when ShowRemapState runs. Nothing means that the key exists
// without the value.
enum class Stored { Binary, Text, Empty, Nothing };

// One registry state with the texts, the flag and the registry calls it must lead to.
struct StateCase {
    const char* name;
    Stored stored;
    // Masks for which the probe makes RegOpenKeyExW fail with 5, access denied.
    std::vector<REGSAM> refusedMasks;
    const wchar_t* status;
    const wchar_t* button;  // nullptr: unchanged
    int flag;               // -1: unchanged
    REGSAM maskUsed;        // 0: the key was not opened
};

// The value's presence alone decides: text or an empty value counts as DISABLED just as the real
// map does. The refusal rows walk through the masks, and if none opens the key, only the status
// line changes.
const StateCase kStateCases[] = {
    {"binary_map", Stored::Binary, {}, L"Caps Lock Is Currently DISABLED", L"Click Here To ENABLE Caps Lock", 1, KEY_READ},
    {"text_value", Stored::Text, {}, L"Caps Lock Is Currently DISABLED", L"Click Here To ENABLE Caps Lock", 1, KEY_READ},
    {"empty_value", Stored::Empty, {}, L"Caps Lock Is Currently DISABLED", L"Click Here To ENABLE Caps Lock", 1, KEY_READ},
    {"no_value", Stored::Nothing, {}, L"Caps Lock Is Currently ENABLED", L"Click Here To DISABLE Caps Lock", 0, KEY_READ},
    {"read_refused_second_mask_works", Stored::Binary, {KEY_READ}, L"Caps Lock Is Currently DISABLED",
     L"Click Here To ENABLE Caps Lock", 1, 0x20009},
    {"only_query_right", Stored::Binary, {KEY_READ, 0x20009}, L"Caps Lock Is Currently DISABLED",
     L"Click Here To ENABLE Caps Lock", 1, KEY_QUERY_VALUE},
    {"all_masks_refused", Stored::Binary, {KEY_READ, 0x20009, KEY_QUERY_VALUE}, L"Unable to read data.", nullptr, -1, 0},
};

// KeyboardLayoutTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RemapStateTest : public KeyboardLayoutTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(RemapStateTest, ShowsTheOutcomeAndTriesTheMasksInOrder) {
    const StateCase& c = GetParam();
    // Loaded while no value is stored, so the results below must come from the explicit
    // ShowRemapState and not from the create handler.
    auto w = LoadMainWindow();
    switch (c.stored) {
    case Stored::Binary: PutMap(REG_BINARY, kCapsLockOffMap); break;
    case Stored::Text: PutMap(REG_SZ, StringBytes(L"not a map")); break;
    case Stored::Empty: PutMap(REG_BINARY, {}); break;
    case Stored::Nothing: break;
    }
    // Texts no outcome sets, so "unchanged" can be seen.
    w->status->SetCaption(L"before");
    w->tarnwick_toggle_btn->SetCaption(L"before");
    // Neither 0 nor 1, so a flag left alone can be told from one that was set.
    w->RemapActive = 7;

    // Starts after the loading and the storing, so the trace holds the state display's calls only.
    RegistryProbe probe;
    probe.RefuseOpenWith(c.refusedMasks);
    w->ShowRemapState();

    EXPECT_EQ(w->status->Caption(), c.status);
    EXPECT_EQ(w->tarnwick_toggle_btn->Caption(), c.button ? c.button : L"before");
    EXPECT_EQ(w->RemapActive, c.flag < 0 ? 7 : c.flag);

    // The expected trace is built from the refused masks. For read_refused_second_mask_works that
    // is KEY_READ giving 5, then 0x20009 giving 0, where the loop stops; the query and the close
    // follow.
    std::vector<std::string> expected;
    const REGSAM masks[] = {KEY_READ, 0x20009, KEY_QUERY_VALUE};
    for (REGSAM m : masks) {
        const bool refused = std::find(c.refusedMasks.begin(), c.refusedMasks.end(), m) != c.refusedMasks.end();
        expected.push_back("RegOpenKeyExW(HKLM, SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout, " + Hex(m) +
                           ") = " + (refused ? "5" : "0"));
        if (!refused) break;
    }
    // With the masks all refused there is no key to query or close. Otherwise the query gives 0,
    // or 2 for a value that is not there.
    if (c.maskUsed) {
        const bool exists = c.stored != Stored::Nothing;
        expected.push_back("RegQueryValueExW(hkey, Scancode Map, type+size) = " + std::string(exists ? "0" : "2"));
        expected.push_back("RegCloseKey(hkey) = 0");
    }
    EXPECT_EQ(probe.Trace(), expected);
    EXPECT_EQ(probe.OpenKeys(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RemapStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardLayoutTest, MissingKeyShowsUnableToReadAndKeepsTheResourceCaption) {
    // Windows always has the key; take it away for this one case and put it back.
    struct Restore {
        // Runs when the test body ends, even after a failed assertion, and therefore before
        // TearDown, which expects the key to exist.
        ~Restore() { EnsureKeyboardLayoutKey(); }
    } restore;
    ASSERT_EQ(::RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKeyboardLayoutKey), ERROR_SUCCESS);

    auto w = LoadMainWindow();  // FormCreate reads the state at once
    EXPECT_EQ(w->status->Caption(), L"Unable to read data.");
    // The mixed-case "Disable" is the resource's wording; the state display writes "DISABLE".
    // Seeing the former proves that the button was not touched.
    EXPECT_EQ(w->tarnwick_toggle_btn->Caption(), L"Click Here To Disable Caps Lock");
    EXPECT_EQ(w->RemapActive, 0);
}

TEST_F(KeyboardLayoutTest, ASecondReadOfAnUnchangedStateRepaintsNothing) {
    auto w = LoadMainWindow();
    // The create handler has read the state once already; this read and the pump settle the window
    // before its update regions are emptied.
    w->ShowRemapState();
    Pump();
    ::ValidateRect(w->Handle(), nullptr);
    ::ValidateRect(w->tarnwick_toggle_btn->Handle(), nullptr);
    w->ShowRemapState();
    EXPECT_FALSE(HasUpdateRegion(w->Handle()));
    EXPECT_FALSE(HasUpdateRegion(w->tarnwick_toggle_btn->Handle()));
}

}  // namespace
}  // namespace tarnwick::test
