// Value operations of TRegistry against a scratch key under HKCU: existence, binary write, delete.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "registry_probe.h"
#include "runtime/exceptions.h"
#include "win32/registry.h"

namespace {

// Parameter rows print as their names in gtest's messages.
template <typename Row>
    requires requires(const Row& r) { r.name; }
// Must stay in the namespace of the row structs, where gtest's lookup by argument type finds it.
// Without it gtest would fall back to its generic printing of the rows.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

using tarnwick::test::PutRegistryValue;
using tarnwick::test::ReadRegistryValue;
using tarnwick::test::RegistryProbe;
using tarnwick::test::RegistryValue;
using tarnwick::test::RemoveRegistryValue;
using tarnwick::test::ScratchKey;
using tarnwick::test::StringBytes;

const std::wstring kName = L"Scancode Map";

// Neighbouring bytes differ, so shifted or cut data shows up in a comparison. Pattern(20) runs
// from 0xA0 to 0xB3; from index 96 on the cast wraps to 0x00.
std::vector<BYTE> Pattern(size_t n) {
    std::vector<BYTE> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<BYTE>(0xA0 + i);
    return b;
}

class RegistryValues : public ::testing::Test {
protected:
    // Opens the scratch key the way the program opens its key for writing.
    void Open(win32::TRegistry& reg) {
        // A fatal assertion needs a function returning void, and it leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(reg.OpenKey(scratch.Absolute(), false));
        opened = reg.CurrentKey();
        // Drops the open from the log, so that Calls()[0] in the tests is the first call made
        // after it.
        probe.ClearLog();
    }
    // Reads past the probe and adds nothing to the log. The result is nullopt when the value is
    // missing.
    std::optional<RegistryValue> Stored() const { return ReadRegistryValue(HKEY_CURRENT_USER, scratch.Path(), kName); }

    ScratchKey scratch;
    RegistryProbe probe;
    // The traces print any open key as "hkey", so tests compare this handle to prove which key a
    // call used.
    HKEY opened = nullptr;
};

struct ExistsCase {
    const char* name;
    // nullopt means no value at all, whereas a RegistryValue with empty data is a value that
    // exists with zero bytes.
    std::optional<RegistryValue> value;
    bool exists;
};

class RegistryValueExists : public RegistryValues, public ::testing::WithParamInterface<ExistsCase> {};

TEST_P(RegistryValueExists, AnyValueOfTheNameCounts) {
    const ExistsCase& c = GetParam();
    if (c.value) {
        ASSERT_TRUE(PutRegistryValue(HKEY_CURRENT_USER, scratch.Path(), kName, *c.value));
    }
    win32::TRegistry reg;
    Open(reg);

    EXPECT_EQ(reg.ValueExists(kName), c.exists);

    // "type+size" means that no data buffer was passed, so existence rests on the status alone: 0
    // when found, 2 (ERROR_FILE_NOT_FOUND) when not.
    ASSERT_EQ(probe.Trace(), std::vector<std::string>{"RegQueryValueExW(hkey, Scancode Map, type+size) = " +
                                                      std::to_string(c.exists ? 0 : ERROR_FILE_NOT_FOUND)});
    EXPECT_EQ(probe.Calls()[0].key, opened);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegistryValueExists,
    ::testing::Values(ExistsCase{"Binary", RegistryValue{REG_BINARY, Pattern(20)}, true},
                      ExistsCase{"Text", RegistryValue{REG_SZ, StringBytes(L"caps")}, true},
                      ExistsCase{"EmptyBinary", RegistryValue{REG_BINARY, {}}, true},
                      ExistsCase{"Missing", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both methods return false before reaching the registry table, so no call is ever made with a
// null key.
TEST_F(RegistryValues, NothingIsAskedWithoutAnOpenKey) {
    win32::TRegistry reg;
    EXPECT_FALSE(reg.ValueExists(kName));
    EXPECT_FALSE(reg.DeleteValue(kName));
    EXPECT_TRUE(probe.Calls().empty());
}

struct WriteCase {
    const char* name;
    std::optional<RegistryValue> before;
};

class RegistryWrite : public RegistryValues, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(RegistryWrite, StoresExactBytesAsBinaryReplacingWhateverWasThere) {
    const WriteCase& c = GetParam();
    if (c.before) {
        ASSERT_TRUE(PutRegistryValue(HKEY_CURRENT_USER, scratch.Path(), kName, *c.before));
    }
    const std::vector<BYTE> image = Pattern(20);
    win32::TRegistry reg;
    Open(reg);

    reg.WriteBinaryData(kName, image.data(), static_cast<DWORD>(image.size()));

    // A single call with no query or delete before it: RegSetValueExW itself replaces both the
    // type and the data of an existing value.
    ASSERT_EQ(probe.Trace(), std::vector<std::string>{"RegSetValueExW(hkey, Scancode Map, REG_BINARY, 20) = 0"});
    EXPECT_EQ(probe.Calls()[0].key, opened);
    EXPECT_EQ(Stored(), (RegistryValue{REG_BINARY, image}));
}

// LongerBinary starts with 36 bytes, so any tail left behind by the 20-byte write would make the
// stored value differ.
INSTANTIATE_TEST_SUITE_P(
    Before, RegistryWrite,
    ::testing::Values(WriteCase{"NoValue", std::nullopt},
                      WriteCase{"TextValue", RegistryValue{REG_SZ, StringBytes(L"something else")}},
                      WriteCase{"LongerBinary", RegistryValue{REG_BINARY, std::vector<BYTE>(36, 0x11)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryValues, RefusedWriteRaisesAndTheKeyIsStillClosed) {
    // The probe answers ERROR_ACCESS_DENIED in place of the registry, so the real value is never
    // touched.
    probe.Refuse("RegSetValueExW");
    const std::vector<BYTE> image = Pattern(20);
    // `reg` is local to this lambda, so unwinding destroys it and closes its key before the catch
    // block and the checks after it run.
    auto write = [&] {
        win32::TRegistry reg;
        Open(reg);
        reg.WriteBinaryData(kName, image.data(), static_cast<DWORD>(image.size()));
    };

    try {
        write();
        ADD_FAILURE() << "no exception";
    } catch (const win32::ERegistryException& e) {
        EXPECT_EQ(e.Message(), L"Failed to set data for 'Scancode Map'");
        EXPECT_STREQ(e.what(), "Failed to set data for 'Scancode Map'");
        EXPECT_STREQ(e.ClassName(), L"ERegistryException");
        EXPECT_TRUE(e.InheritsFrom(L"Exception"));
        EXPECT_FALSE(e.InheritsFrom(L"EReadError"));
        // The status travels with the exception, as the message names only the value and not the
        // cause.
        EXPECT_EQ(e.Status(), ERROR_ACCESS_DENIED) << "the system's answer is kept";
        EXPECT_EQ(e.StatusCode(), std::optional<std::uint32_t>(ERROR_ACCESS_DENIED));
    }

    // 5 is ERROR_ACCESS_DENIED. The close after it comes from the destructor during unwinding, as
    // the lambda never calls CloseKey.
    ASSERT_EQ(probe.Trace(), (std::vector<std::string>{"RegSetValueExW(hkey, Scancode Map, REG_BINARY, 20) = 5",
                                                       "RegCloseKey(hkey) = 0"}));
    EXPECT_EQ(probe.Calls()[1].key, opened);
    EXPECT_EQ(probe.OpenKeys(), 0u);
    EXPECT_EQ(Stored(), std::nullopt);
}

struct DeleteCase {
    const char* name;
    bool present;
    bool vanishes;  // another program removes it just before the delete
    bool refused;
    bool result;
    // What the system call returns, while `result` is the bool that DeleteValue makes of it: true
    // for ERROR_SUCCESS and false for the two errors in the rows.
    LSTATUS status;
    bool remains;
};

class RegistryDelete : public RegistryValues, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RegistryDelete, ReportsWhetherTheSystemDeletedIt) {
    const DeleteCase& c = GetParam();
    if (c.present) {
        ASSERT_TRUE(PutRegistryValue(HKEY_CURRENT_USER, scratch.Path(), kName, {REG_BINARY, Pattern(8)}));
    }
    if (c.vanishes) {
        // The action runs inside the intercepted call and gives no answer, so the real delete goes
        // ahead and finds nothing. It uses the direct helper, which keeps the removal out of the
        // log.
        probe.Before("RegDeleteValueW",
                     [&](const auto&) { RemoveRegistryValue(HKEY_CURRENT_USER, scratch.Path(), kName); });
    }
    // Interceptors are asked in the order added, so a row that set both flags would lose its value
    // first and then be refused. No row does.
    if (c.refused) probe.Refuse("RegDeleteValueW");
    win32::TRegistry reg;
    Open(reg);

    EXPECT_EQ(reg.DeleteValue(kName), c.result);

    // One line only: DeleteValue does not look for the value first, so a value that vanishes is
    // reported through the delete's own status.
    ASSERT_EQ(probe.Trace(),
              std::vector<std::string>{"RegDeleteValueW(hkey, Scancode Map) = " + std::to_string(c.status)});
    EXPECT_EQ(probe.Calls()[0].key, opened);
    // Checks the real registry: only the refused delete leaves the value in place.
    EXPECT_EQ(Stored().has_value(), c.remains);
}

INSTANTIATE_TEST_SUITE_P(
    States, RegistryDelete,
    ::testing::Values(DeleteCase{"Present", true, false, false, true, ERROR_SUCCESS, false},
                      DeleteCase{"Missing", false, false, false, false, ERROR_FILE_NOT_FOUND, false},
                      DeleteCase{"VanishesBeforeDelete", true, true, false, false, ERROR_FILE_NOT_FOUND, false},
                      DeleteCase{"Refused", true, false, true, false, ERROR_ACCESS_DENIED, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const wchar_t* pattern;
    const wchar_t* arg;
    const wchar_t* text;
};

// A second "%s" stays as literal text, an argument without a placeholder is dropped, and an empty
// argument simply removes the placeholder.
TEST(Format, FillsTheFirstPlaceholderOnly) {
    const FormatCase cases[] = {
        {L"Failed to set data for '%s'", L"Scancode Map", L"Failed to set data for 'Scancode Map'"},
        {L"%s and %s", L"one", L"one and %s"},
        {L"no placeholder", L"x", L"no placeholder"},
        {L"%s", L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(runtime::Format(c.pattern, c.arg), c.text) << c.pattern;
}

}  // namespace
