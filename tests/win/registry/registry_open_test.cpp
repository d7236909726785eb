// Opening, closing and the root of TRegistry, against a scratch key under HKCU.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "registry_probe.h"
#include "win32/registry.h"

namespace {

// Parameter rows print as their names in gtest's messages.
template <typename Row>
    requires requires(const Row& r) { r.name; }
// gtest finds this by argument-dependent lookup, because the row structs live in the same unnamed
// namespace. The constraint keeps it to types with a `name` member.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

using tarnwick::test::RegistryKeyExists;
using tarnwick::test::RegistryProbe;
using tarnwick::test::ScratchKey;
using tarnwick::test::Utf8;

// KEY_READ (0x20019) less KEY_NOTIFY (0x10).
constexpr DWORD kReadWithoutNotify = 0x20009;

// Has to match the probe's Describe() character for character. The mask is therefore passed as
// text in the form Hex() prints, with upper-case digits and no padding.
std::string OpenLine(const std::wstring& subKey, const char* mask, LSTATUS result) {
    return "RegOpenKeyExW(HKCU, " + Utf8(subKey) + ", " + mask + ") = " + std::to_string(result);
}

class RegistryOpen : public ::testing::Test {
protected:
    // Both members outlive a TRegistry that is local to a test body, so the close made by its
    // destructor still goes through the probe and reaches a key that exists.
    ScratchKey scratch;
    RegistryProbe probe;
};

TEST_F(RegistryOpen, NewObjectHasDefaultsAndMakesNoCall) {
    {
        // The inner scope runs the destructor before the log is checked, which proves that an
        // object with no open key closes nothing.
        win32::TRegistry reg;
        EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
        EXPECT_EQ(reg.Access(), 0xF003Fu);
        EXPECT_TRUE(reg.LazyWrite());
        EXPECT_EQ(reg.CurrentKey(), nullptr);

        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_EQ(reg.RootKey(), HKEY_LOCAL_MACHINE);
        EXPECT_EQ(reg.Access(), 0xF003Fu);
    }
    EXPECT_TRUE(probe.Calls().empty());
}

TEST_F(RegistryOpen, SettingTheRootClosesTheOpenKey) {
    win32::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(scratch.Absolute(), false));
    // Kept now because CurrentKey() is null after the close, and the trace prints every open key
    // as plain "hkey".
    HKEY opened = reg.CurrentKey();
    probe.ClearLog();

    reg.SetRootKey(HKEY_LOCAL_MACHINE);

    // Fatal on purpose: Calls()[0] on the next line needs the log to hold an entry.
    ASSERT_EQ(probe.Trace(), std::vector<std::string>{"RegCloseKey(hkey) = 0"});
    EXPECT_EQ(probe.Calls()[0].key, opened);
    EXPECT_EQ(reg.CurrentKey(), nullptr);
    EXPECT_EQ(reg.CurrentPath(), L"");
}

struct ReadOnlyCase {
    const char* name;
    int refused;  // how many of the three masks are refused, in order
    bool keyExists;
    bool opens;
    DWORD access;  // afterwards
};

class RegistryOpenReadOnly : public RegistryOpen, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(RegistryOpenReadOnly, TriesTheMasksInOrderAndKeepsTheOneThatWorked) {
    const ReadOnlyCase& c = GetParam();
    const char* masks[] = {"0x20019", "0x20009", "0x1"};
    std::vector<REGSAM> refused{KEY_READ, kReadWithoutNotify, KEY_QUERY_VALUE};
    // Cuts the list to the first `refused` masks: 2 leaves KEY_READ and 0x20009, while 0 leaves an
    // empty list that refuses nothing.
    refused.resize(c.refused);
    probe.RefuseOpenWith(refused);
    const std::wstring subKey = c.keyExists ? scratch.Path() : scratch.Child(L"Missing");
    // Goes past the probe and so stays out of the trace. In the KeyMissing row the value sits in
    // the parent of the key that is asked for.
    ASSERT_TRUE(tarnwick::test::PutRegistryValue(HKEY_CURRENT_USER, scratch.Path(), L"Probe",
                                                 {REG_BINARY, {1, 2, 3}}));

    std::vector<std::string> expected;
    {
        win32::TRegistry reg;
        EXPECT_EQ(reg.OpenKeyReadOnly(L"\\" + subKey), c.opens);
        EXPECT_EQ(reg.Access(), c.access);
        EXPECT_EQ(reg.CurrentKey() != nullptr, c.opens);
        EXPECT_EQ(reg.CurrentPath(), c.opens ? subKey : L"");
        // Every mask that opens the key also lets us ask for a value.
        EXPECT_EQ(reg.ValueExists(L"Probe"), c.opens);

        // The attempts end at the first mask that works, so one refusal means two tries. A missing
        // key does not end them early: KeyMissing expects all three, each with
        // ERROR_FILE_NOT_FOUND.
        int tries = c.opens ? c.refused + 1 : 3;
        for (int i = 0; i < tries; ++i) {
            // Refusal is tested first because the probe's interceptor answers before the registry
            // is asked.
            LSTATUS r = i < c.refused ? ERROR_ACCESS_DENIED : c.keyExists ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
            expected.push_back(OpenLine(subKey, masks[i], r));
        }
        // With no key open, ValueExists returns false without a system call, so the failing rows
        // expect no query line.
        if (c.opens) expected.push_back("RegQueryValueExW(hkey, Probe, type+size) = 0");
    }
    // This close comes from the destructor of `reg`, so it is expected only after the block above
    // has ended.
    if (c.opens) expected.push_back("RegCloseKey(hkey) = 0");
    EXPECT_EQ(probe.Trace(), expected);
    EXPECT_EQ(probe.OpenKeys(), 0u);
}

// In the last two rows nothing opens, and Access() still reports the default KEY_ALL_ACCESS rather
// than the last mask tried.
INSTANTIATE_TEST_SUITE_P(
    Masks, RegistryOpenReadOnly,
    ::testing::Values(ReadOnlyCase{"NoneRefused", 0, true, true, KEY_READ},
                      ReadOnlyCase{"ReadRefused", 1, true, true, kReadWithoutNotify},
                      ReadOnlyCase{"TwoRefused", 2, true, true, KEY_QUERY_VALUE},
                      ReadOnlyCase{"AllRefused", 3, true, false, KEY_ALL_ACCESS},
                      ReadOnlyCase{"KeyMissing", 0, false, false, KEY_ALL_ACCESS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryOpen, MissingKeyIsNotCreatedWhenCreationIsOff) {
    const std::wstring missing = scratch.Child(L"Missing");
    {
        win32::TRegistry reg;
        EXPECT_FALSE(reg.OpenKey(L"\\" + missing, false));
        EXPECT_EQ(reg.CurrentKey(), nullptr);
        EXPECT_EQ(reg.Access(), 0xF003Fu);
    }
    // One line only: OpenKey tries no narrower masks as OpenKeyReadOnly does, creates no key, and
    // leaves no handle to close.
    EXPECT_EQ(probe.Trace(), std::vector<std::string>{OpenLine(missing, "0xF003F", ERROR_FILE_NOT_FOUND)});
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, missing));
}

TEST_F(RegistryOpen, FailedOpenKeepsTheKeyThatIsOpen) {
    win32::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(scratch.Absolute(), false));
    HKEY opened = reg.CurrentKey();

    // A relative path, so it is looked up below the scratch key that is already open.
    EXPECT_FALSE(reg.OpenKey(L"Missing", false));

    EXPECT_EQ(reg.CurrentKey(), opened);
    EXPECT_EQ(reg.CurrentPath(), scratch.Path());
    // Still one handle: the failed open added none and did not close the earlier one.
    EXPECT_EQ(probe.OpenKeys(), 1u);
}

struct PathCase {
    const char* name;
    std::optional<std::wstring> first;  // opened before, below the scratch key ("" = the scratch key)
    std::wstring path;                   // as given to OpenKey; "$" stands for the scratch path
    std::wstring subKey;                 // as RegOpenKeyExW gets it, "$" likewise
};

// Replaces the first "$" only and returns text without one unchanged. "$\Child" becomes the
// scratch path followed by "\Child".
std::wstring Expand(const std::wstring& s, const std::wstring& scratch) {
    std::wstring out = s;
    if (auto at = out.find(L'$'); at != std::wstring::npos) out.replace(at, 1, scratch);
    return out;
}

class RegistryOpenPath : public RegistryOpen, public ::testing::WithParamInterface<PathCase> {};

TEST_P(RegistryOpenPath, ResolvesAgainstRootOrOpenKey) {
    const PathCase& c = GetParam();
    // Needed for its side effect of creating the Child key, which some rows open. The value itself
    // is never read.
    ASSERT_TRUE(tarnwick::test::PutRegistryValue(HKEY_CURRENT_USER, scratch.Child(L"Child"), L"x", {REG_SZ, {}}));
    win32::TRegistry reg;
    HKEY before = nullptr;
    if (c.first) {
        // An empty `first` opens the scratch key itself, "\Child" the key below it. Without a
        // `first`, nothing is open before the call under test.
        ASSERT_TRUE(reg.OpenKey(Expand(L"\\$" + *c.first, scratch.Path()), false));
        before = reg.CurrentKey();
        probe.ClearLog();
    }
    const std::wstring subKey = Expand(c.subKey, scratch.Path());

    ASSERT_TRUE(reg.OpenKey(Expand(c.path, scratch.Path()), false));

    // The new key is opened before the old one is closed, which is what lets a failed open keep
    // the old key. A relative path is joined to the current path and opened from HKCU, not from
    // the open handle.
    std::vector<std::string> expected{OpenLine(subKey, "0xF003F", ERROR_SUCCESS)};
    if (before) expected.push_back("RegCloseKey(hkey) = 0");
    ASSERT_EQ(probe.Trace(), expected);
    if (before) {
        // Entry 0 is the open, entry 1 the close, which must hit the earlier handle and not the
        // new one.
        EXPECT_EQ(probe.Calls()[1].key, before);
    }
    EXPECT_EQ(reg.CurrentKey(), probe.Calls()[0].opened);
    // The stored path is the full one below the root, even when a relative path was given.
    EXPECT_EQ(reg.CurrentPath(), subKey);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RegistryOpenPath,
    ::testing::Values(PathCase{"AbsoluteDropsBackslash", std::nullopt, L"\\$", L"$"},
                      PathCase{"RelativeWithoutOpenKeyIsFromRoot", std::nullopt, L"$", L"$"},
                      PathCase{"RelativeIsBelowOpenKey", L"", L"Child", L"$\\Child"},
                      PathCase{"AbsoluteIgnoresOpenKey", L"\\Child", L"\\$", L"$"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    bool lazyWrite;
    std::vector<std::string> calls;
};

class RegistryClose : public RegistryOpen, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RegistryClose, FlushesOnlyWithoutLazyWriting) {
    const CloseCase& c = GetParam();
    win32::TRegistry reg;
    reg.SetLazyWrite(c.lazyWrite);
    ASSERT_TRUE(reg.OpenKey(scratch.Absolute(), false));
    HKEY opened = reg.CurrentKey();
    probe.ClearLog();

    reg.CloseKey();

    // The order matters: a flush needs a handle that is still open, so RegFlushKey has to come
    // before RegCloseKey.
    EXPECT_EQ(probe.Functions(), c.calls);
    for (const auto& call : probe.Calls()) EXPECT_EQ(call.key, opened);
    EXPECT_EQ(reg.CurrentKey(), nullptr);
    EXPECT_EQ(probe.OpenKeys(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lazy, RegistryClose,
    ::testing::Values(CloseCase{"LazyOn", true, {"RegCloseKey"}},
                      CloseCase{"LazyOff", false, {"RegFlushKey", "RegCloseKey"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
