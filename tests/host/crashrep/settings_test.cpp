// Reading settings: defaults for what the resource leaves out, names matched
// exactly, and a resource with a value of the wrong kind refused at load.
#include <gtest/gtest.h>

#include "crashrep/settings.h"
#include "test_support.h"

namespace crashrep {
namespace {

using formstream::Value;
using test::Prop;
using test::SettingsStream;

// TitleBar alone is stored, so the other values are the crash reporter's own defaults. These
// aren't the program's settings: MailAddr and AddAttachs default to an empty text, although the
// program's resource stores a text for both.
TEST(Settings, ASettingThatIsNotStoredTakesTheCrashReportersDefault) {
    const Settings s(SettingsStream({Prop("TitleBar", "x")}));
    EXPECT_EQ(s.Integer("AutoDelay"), 60);
    EXPECT_EQ(s.Text("MailFrom"), "");
    EXPECT_EQ(s.Text("AddFields"), "");
    EXPECT_EQ(s.Text("MailAddr"), "");
    EXPECT_EQ(s.Text("AddAttachs"), "");
    EXPECT_TRUE(s.Boolean("Enabled"));
    EXPECT_EQ(s.Integer("ScrShotDepth"), 8);
    EXPECT_EQ(s.Text("SendAssis"), "SendAssistant");
    EXPECT_EQ(s.Text("TitleBar"), "x");
    // Reading a default doesn't store it, so this stays false after Integer has returned 60 for
    // the same name.
    EXPECT_FALSE(s.IsStored("AutoDelay"));
}

TEST(Settings, AStoredValueWinsOverTheDefaultAndSmallIntegerTypesCount) {
    const Settings s(SettingsStream({Prop("AutoDelay", Value::Int(7)), Prop("Enabled", Value::Bool(false)),
                                     Prop("MailFrom", "me <me@example.org>")}));
    EXPECT_EQ(s.Integer("AutoDelay"), 7);  // stored as an 8-bit integer
    EXPECT_FALSE(s.Boolean("Enabled"));
    EXPECT_EQ(s.Text("MailFrom"), "me <me@example.org>");
    EXPECT_TRUE(s.IsStored("AutoDelay"));
}

// The stored autodelay differs from the known AutoDelay just in case. A search that ignored case
// would give 5 for both names, while an exact one leaves AutoDelay at its default of 60.
TEST(Settings, NamesMatchExactlyCaseIncluded) {
    const Settings s(SettingsStream({Prop("autodelay", Value::Int32(5)), Prop("NewerSetting", "kept")}));
    EXPECT_EQ(s.Integer("AutoDelay"), 60);
    EXPECT_EQ(s.Integer("autodelay"), 5);  // a name the crash reporter does not know keeps its stored kind
    EXPECT_EQ(s.Text("NewerSetting"), "kept");
    EXPECT_FALSE(s.IsStored("newersetting"));
}

// The constructor checks the stream, so a bad value shows at load and not when the setting is
// first read. A wrong value is reported with the setting's name and a wrong root with its class; a
// stream that can't be read at all is reported as the settings resource.
TEST(Settings, AResourceThatCannotBeTheSettingsIsRefusedAtLoad) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> stream;
        const char* named;  // what the message names
    } cases[] = {
        {"Boolean stored as text", SettingsStream({Prop("Enabled", "yes")}), "Enabled"},
        {"integer stored as Boolean", SettingsStream({Prop("FocusedBtn", Value::Bool(true))}), "FocusedBtn"},
        {"text stored as integer", SettingsStream({Prop("TitleBar", Value::Int32(3))}), "TitleBar"},
        {"assistant definition stored as integer", SettingsStream({Prop("Assistant2", Value::Int(1))}), "Assistant2"},
        {"identifier, which no setting takes", SettingsStream({Prop("GnAssis", Value::Ident("x"))}), "GnAssis"},
        {"binary, which no setting takes", SettingsStream({Prop("Odd", Value::Bin({1}))}), "Odd"},
        {"a name stored twice", SettingsStream({Prop("MailSubj", "a"), Prop("MailSubj", "b")}), "MailSubj"},
        {"another root class", SettingsStream({Prop("Enabled", Value::Bool(true))}, "TForm"), "TForm"},
        {"no component stream", {'T', 'P', 'F', '1', 0}, "settings resource"},
        {"a cut stream", [] {
             // Starts from a valid stream and drops its last 6 bytes, so that the data ends before
             // the component is complete.
             auto s = SettingsStream({Prop("MailSubj", "bug report")});
             s.resize(s.size() - 6);
             return s;
         }(), "settings resource"},
    };
    for (const auto& c : cases) {
        try {
            // Built just for the exception. Getting past this line is the failure, and the loop
            // then goes on with the next case.
            Settings s(c.stream);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const SettingsError& e) {
            // The message has to contain the name, but its wording is left open.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// A known name has a kind even when it isn't stored, so reading TitleBar as a Boolean throws
// although the stream holds no TitleBar.
TEST(Settings, ReadingAsTheWrongKindOrANameWithoutValueThrows) {
    const Settings s(SettingsStream({Prop("Assistant1", "A|a|P")}));
    EXPECT_THROW(s.Boolean("TitleBar"), SettingsError);
    EXPECT_THROW(s.Integer("Enabled"), SettingsError);
    EXPECT_THROW(s.Text("AutoDelay"), SettingsError);
    EXPECT_THROW(s.Text("Assistant2"), SettingsError);  // numbered definitions have no default
    EXPECT_THROW(s.Text("NoSuchSetting"), SettingsError);
    EXPECT_EQ(s.Text("Assistant1"), "A|a|P");
}

}  // namespace
}  // namespace crashrep
