// The contact page: the address check as it is typed, and the remembered
// contact details in the registry.
#include <gtest/gtest.h>

#include "assistant_driver.h"
#include "e2e/capture.h"
#include "e2e/ink.h"
#include "e2e/wait.h"
#include "remembered_contact.h"
#include "win32/handles.h"

namespace crashrep::test {
namespace {

using namespace std::chrono_literals;
using unique_hkey = win32::unique_handle<HKEY, win32::detail::close_hkey>;

// Keeps the registry type and the raw bytes, so that a test can tell whether a string was written
// with its terminating zero.
struct StoredValue {
    DWORD type = REG_NONE;
    std::string bytes;
};

// Gives nothing when either the key or the value is missing, so callers need not tell a deleted
// key from a deleted value.
std::optional<StoredValue> ReadStored(const char* name) {
    unique_hkey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kCrashRepRegistryKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0, size = 0;
    // Asked without a buffer, the registry reports only the size in bytes. The second call then
    // fetches exactly that many.
    if (::RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    std::string bytes(size, '\0');
    ::RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
    return StoredValue{type, bytes};
}

// Writes the bytes just as given and adds no terminating zero. A caller that wants one includes it
// in the length, as in std::string("Bob", 4).
void Store(const char* name, DWORD type, const std::string& bytes) {
    unique_hkey key;
    // This call opens the key or creates it when absent, which is needed because the fixture
    // deletes the whole key before each test.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kCrashRepRegistryKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                key.put(), nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(key.get(), name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                     static_cast<DWORD>(bytes.size()));
}

void ClearRemembered() { ::RegDeleteKeyA(HKEY_CURRENT_USER, kCrashRepRegistryKey); }

// Counts the matching pixels in the window's rectangle as the screen shows it, so the window must
// be visible and uncovered.
int Count(HWND w, const e2e::pixel_test& ink) {
    RECT r{};
    ::GetWindowRect(w, &r);
    return e2e::count_of(e2e::capture_screen(r), ink);
}

// A colour counts only when its channel is clearly above both others. Red 128 with green and blue
// 0 is dark red, while a grey such as 120, 120, 120 is neither colour, so black text and its
// smoothed edges are not counted.
bool DarkRed(std::uint32_t p) { return e2e::red(p) > e2e::green(p) + 50 && e2e::red(p) > e2e::blue(p) + 50; }
bool Green(std::uint32_t p) { return e2e::green(p) > e2e::red(p) + 40 && e2e::green(p) > e2e::blue(p) + 40; }

class ContactPage : public ::testing::Test {
protected:
    void SetUp() override { ClearRemembered(); }
    void TearDown() override { ClearRemembered(); }

    // An assistant with the contact page alone, run by the name "Contact". Its Continue therefore
    // ends the run at once with the result 1.
    const Settings settings_ = SettingsWith("Contact|Send Assistant|ContactForm");
};

// One address is typed in two parts, failing after the first and passing after the second, and the
// button state and text colour are checked at both points.
TEST_F(ContactPage, ContinueWaitsForAnAddressThatPassesAndTheAddressIsColouredByIt) {
    RecordedReport report;
    AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Contact", owner, report.Context()); });
    const auto page = WaitForPage(run, "ContactForm");
    ASSERT_TRUE(page);
    EXPECT_FALSE(::IsWindowEnabled(run.Owner())) << "the owner is disabled while the assistant runs";
    HWND continueBtn = page->Control("ContinueBtn");
    HWND email = page->Control("EmailEdit");
    ASSERT_TRUE(WaitForFocus(run, page->Control("NameEdit")));
    EXPECT_FALSE(::IsWindowEnabled(continueBtn)) << "the address is empty";
    EXPECT_FALSE(::IsWindowEnabled(page->Control("SkipBtn")));
    EXPECT_TRUE(::IsWindowEnabled(page->Control("CancelBtn")));

    Type(L"Jane Doe");
    Keys({VK_TAB});
    ASSERT_TRUE(WaitForFocus(run, email));
    Type(L"jane@example");
    // The state of Continue means something only once the whole text has arrived. Checked earlier,
    // the button would still be disabled because of the empty edit.
    ASSERT_TRUE(e2e::wait_until([&] { return page->Text("EmailEdit") == L"jane@example"; }));
    EXPECT_FALSE(::IsWindowEnabled(continueBtn)) << "no full stop after the at sign";
    // The repaint follows the text change by a moment, so the colour is waited for. Asking for
    // more than 10 pixels keeps a few stray ones from passing as text.
    EXPECT_TRUE(e2e::wait_until([&] { return Count(email, DarkRed) > 10; }, 2s)) << "a failing address is dark red";
    EXPECT_EQ(Count(email, Green), 0);

    Type(L".com");
    ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(continueBtn) != FALSE; }));
    EXPECT_TRUE(e2e::wait_until([&] { return Count(email, Green) > 10; }, 2s)) << "a passing address is green";
    EXPECT_EQ(Count(email, DarkRed), 0);

    Click(continueBtn);
    EXPECT_EQ(run.Result(), 1);
    EXPECT_TRUE(::IsWindowEnabled(run.Owner())) << "the owner is enabled again";
    const BugReport r = report.Report();
    ASSERT_NE(r.Field("contact name"), nullptr);
    EXPECT_EQ(*r.Field("contact name"), "Jane Doe");
    ASSERT_NE(r.Field("contact email"), nullptr);
    EXPECT_EQ(*r.Field("contact email"), "jane@example.com");
    EXPECT_EQ(report.MailFrom(), "Jane Doe <jane@example.com>");
    // "remember me" was left unchecked.
    EXPECT_FALSE(ReadStored(kRememberNameValue));
    EXPECT_FALSE(ReadStored(kRememberEmailValue));
}

// The sender is replaced only when there is a name to go with the address. The address still goes
// into the report as a field.
TEST_F(ContactPage, AnEmptyNameLeavesTheSenderAsItWas) {
    RecordedReport report;
    // Set before the run's thread exists, so it cannot clash with the assistant's own use of the
    // context.
    report.Context().mailFrom = "earlier@example.com";
    AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Contact", owner, report.Context()); });
    const auto page = WaitForPage(run, "ContactForm");
    ASSERT_TRUE(page);
    Click(page->Control("EmailEdit"));
    ASSERT_TRUE(WaitForFocus(run, page->Control("EmailEdit")));
    // An address with an apostrophe, a plus sign and a subdomain, all of which the check has to
    // let through.
    Type(L"o'brien+bugs@mail.example.org");
    ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(page->Control("ContinueBtn")) != FALSE; }));
    Click(page->Control("ContinueBtn"));
    EXPECT_EQ(run.Result(), 1);
    // An empty edit adds no field at all, not a field with empty text.
    EXPECT_EQ(report.Report().Field("contact name"), nullptr);
    ASSERT_NE(report.Report().Field("contact email"), nullptr);
    EXPECT_EQ(report.MailFrom(), "earlier@example.com");
}

// Three runs that build on each other: the first stores the contact, the second cancels and the
// third deletes it. Each has its own report and so an empty entry cache, which leaves the registry
// as the only way for the details to pass between them.
TEST_F(ContactPage, RememberMeStoresTheDetailsCancelKeepsThemAndUncheckingDeletesThem) {
    {
        RecordedReport report;
        AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Contact", owner, report.Context()); });
        const auto page = WaitForPage(run, "ContactForm");
        ASSERT_TRUE(page);
        ASSERT_TRUE(WaitForFocus(run, page->Control("NameEdit")));
        Type(L"Jane Doe");
        Keys({VK_RETURN});  // Enter in a one-line edit moves on
        ASSERT_TRUE(WaitForFocus(run, page->Control("EmailEdit")));
        Type(L"jane@example.com");
        Keys({VK_TAB});
        ASSERT_TRUE(WaitForFocus(run, page->Control("MemCheck")));
        Keys({VK_SPACE});  // checks "remember me"
        ASSERT_TRUE(e2e::wait_until([&] { return ::IsWindowEnabled(page->Control("ContinueBtn")) != FALSE; }));
        Click(page->Control("ContinueBtn"));
        EXPECT_EQ(run.Result(), 1);
    }
    const std::optional<StoredValue> name = ReadStored(kRememberNameValue);
    const std::optional<StoredValue> email = ReadStored(kRememberEmailValue);
    ASSERT_TRUE(name && email);
    EXPECT_EQ(name->type, static_cast<DWORD>(REG_SZ));
    // The length takes in the literal's own zero: 8 characters and the zero make 9 bytes. For the
    // address below it is 16 and 1, so 17.
    EXPECT_EQ(name->bytes, std::string("Jane Doe", 9)) << "written with the terminating zero";
    EXPECT_EQ(email->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(email->bytes, std::string("jane@example.com", 17));

    {
        // Remembered: both edits filled, "remember me" checked, the focus on Continue; Cancel keeps them.
        RecordedReport report;
        AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Contact", owner, report.Context()); });
        const auto page = WaitForPage(run, "ContactForm");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->Text("NameEdit"), L"Jane Doe");
        EXPECT_EQ(page->Text("EmailEdit"), L"jane@example.com");
        EXPECT_TRUE(WaitForFocus(run, page->Control("ContinueBtn")));
        Click(page->Control("CancelBtn"));
        EXPECT_EQ(run.Result(), 3);
        // The sender is set by Continue, so a cancelled page leaves it empty even though both
        // edits were filled.
        EXPECT_EQ(report.MailFrom(), "");
        EXPECT_TRUE(report.Report().Fields().empty());
    }
    ASSERT_TRUE(ReadStored(kRememberNameValue));
    ASSERT_TRUE(ReadStored(kRememberEmailValue));

    {
        RecordedReport report;
        AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Contact", owner, report.Context()); });
        const auto page = WaitForPage(run, "ContactForm");
        ASSERT_TRUE(page);
        ASSERT_TRUE(WaitForFocus(run, page->Control("ContinueBtn")));
        // The box starts checked because the details were remembered, so a single click unchecks
        // it. The registry is changed only when Continue is pressed.
        Click(page->Control("MemCheck"));  // unchecks "remember me"
        Click(page->Control("ContinueBtn"));
        EXPECT_EQ(run.Result(), 1);
        // Unchecking affects only what is stored: this run still uses the name and address for its
        // sender.
        EXPECT_EQ(report.MailFrom(), "Jane Doe <jane@example.com>");
    }
    EXPECT_FALSE(ReadStored(kRememberNameValue)) << "deleted";
    EXPECT_FALSE(ReadStored(kRememberEmailValue)) << "deleted";
}

// Each case writes the registry directly and opens the page, to see how the stored bytes are read
// back and where the focus goes.
TEST_F(ContactPage, RememberedValuesOfEveryKindFillThePage) {
    const struct {
        const char* what;
        DWORD nameType;
        // Left empty, the name value is not stored at all, so that case also covers a missing
        // value.
        std::string name;
        std::string email;
        const wchar_t* shownName;
        // Stands for two expectations at once: that Continue is enabled, and that it has the
        // focus. A disabled button cannot take the focus, so the two go together.
        bool continueFocused;
    } cases[] = {
        {"strings", REG_SZ, std::string("Bob", 4), std::string("bob@example.com", 16), L"Bob", true},
        {"a name of another type reads as its bytes", REG_BINARY, "Bin", std::string("bob@example.com", 16), L"Bin",
         true},
        // A remembered address that no longer passes holds Continue back; the focus goes to the first edit.
        {"an address that fails", REG_SZ, std::string("Bob", 4), std::string("bob@", 5), L"Bob", false},
        {"only an address", REG_SZ, std::string(), std::string("x@y.z", 6), L"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the values of the case before. Otherwise "only an address" would still find the
        // name Bob.
        ClearRemembered();
        if (!c.name.empty()) Store(kRememberNameValue, c.nameType, c.name);
        Store(kRememberEmailValue, REG_SZ, c.email);
        RecordedReport report;
        AssistantThread run([&](HWND owner) { return RunAssistant(settings_, "Contact", owner, report.Context()); });
        const auto page = WaitForPage(run, "ContactForm");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->Text("NameEdit"), c.shownName);
        const HWND expectedFocus = page->Control(c.continueFocused ? "ContinueBtn" : "NameEdit");
        EXPECT_TRUE(WaitForFocus(run, expectedFocus));
        EXPECT_EQ(::IsWindowEnabled(page->Control("ContinueBtn")) != FALSE, c.continueFocused);
        // Cancelling ends the run without touching the registry, and Escape works because this
        // page's Cancel is enabled.
        Keys({VK_ESCAPE});
        EXPECT_EQ(run.Result(), 3);
    }
}

}  // namespace
}  // namespace crashrep::test
