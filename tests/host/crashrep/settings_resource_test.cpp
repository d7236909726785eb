// The settings resource as the build compiles it holds the program's 120
// settings, in this order, each with its kind and value.
#include <gtest/gtest.h>

#include <string>

#include "crashrep/settings.h"
#include "test_support.h"

namespace crashrep {
namespace {

// These shorthands share their names with the accessors of Settings but don't clash with them,
// because the accessors are reached through an object.
constexpr auto Boolean = SettingKind::Boolean;
constexpr auto Integer = SettingKind::Integer;
constexpr auto Text = SettingKind::Text;

// One expected setting. The value is kept as text whatever the kind, so that one table can hold
// all three kinds; Shown brings a loaded value into the same spelling.
struct Row {
    const char* name;
    SettingKind kind;
    const char* value;  // Booleans "true"/"false", integers in decimal, texts as stored
};

// Rows have to stand in the stored order, because two tests below compare row i with the i-th
// stored setting or property. A setting added to the resource, removed from it or moved within it
// needs the same change here, and a new total also changes the number 120 in
// HoldsTheProgramsSettingsInOrderWithTheirKindsAndValues, which has it in both size checks and as
// the loop's bound.
const Row kProgramSettings[] = {
        {"Enabled",            Boolean, "true"},
        {"NoSettings",         Boolean, "false"},
        {"CheckFileCrc",       Boolean, "true"},
        {"BitFaultMsg",        Text,    "The file \"%modname%\" seems to be corrupt!"},
        {"TitleBar",           Text,    "%appname%"},
        {"ExceptMsg",          Text,    "An error occurred in the application."},
        {"SendBtnVis",         Boolean, "true"},
        {"SaveBtnVis",         Boolean, "false"},
        {"PrintBtnVis",        Boolean, "false"},
        {"ShowBtnVis",         Boolean, "true"},
        {"ContinueBtnVis",     Boolean, "true"},
        {"RestartBtnVis",      Boolean, "true"},
        {"CloseBtnVis",        Boolean, "true"},
        {"SendBtnTxt",         Text,    "send bug report"},
        {"SaveBtnTxt",         Text,    "save bug report"},
        {"PrintBtnTxt",        Text,    "print bug report"},
        {"ShowBtnTxt",         Text,    "show bug report"},
        {"ContinueBtnTxt",     Text,    "continue application"},
        {"RestartBtnTxt",      Text,    "restart application"},
        {"CloseBtnTxt",        Text,    "close application"},
        {"OkBtnTxt",           Text,    "&OK"},
        {"DetailsBtnTxt",      Text,    "&Details"},
        {"FocusedBtn",         Integer, "0"},
        {"AutoShowBugRep",     Boolean, "false"},
        {"UglyBtns",           Boolean, "false"},
        {"AutoContinue",       Boolean, "false"},
        {"AutoRestart",        Integer, "0"},
        {"AutoClose",          Integer, "0"},
        {"PauseThreads",       Boolean, "false"},
        {"PlWaitBox",          Boolean, "true"},
        {"PlWaitTitle",        Text,    "Information"},
        {"PlWaitText",         Text,    "Please wait a moment..."},
        {"ListThreads",        Boolean, "true"},
        {"CpuRegs",            Boolean, "true"},
        {"StackDump",          Boolean, "true"},
        {"ShowDisAsm",         Boolean, "true"},
        {"LimitDisAsm",        Integer, "5"},
        {"FormatDisAsm",       Boolean, "false"},
        {"HideUglyItems",      Boolean, "false"},
        {"ShowRelAddrs",       Boolean, "true"},
        {"ShowRelLines",       Boolean, "true"},
        {"Plugins",            Text,    "modules|processes|hardware"},
        {"AutoSave",           Boolean, "true"},
        {"AutoSaveIfNotSent",  Boolean, "true"},
        {"BugRepFile",         Text,    "bugreport.txt"},
        {"AppendBugReps",      Boolean, "false"},
        {"BugRepFileSize",     Integer, "100000"},
        {"MailAddr",           Text,    "Tarnwick bug reports <bugs@tarnwick.example>"},
        {"MailViaMapi",        Boolean, "true"},
        {"MailAsSmtpServer",   Boolean, "false"},
        {"MailAsSmtpClient",   Boolean, "false"},
        {"UploadViaHttp",      Boolean, "false"},
        {"MailViaMailto",      Boolean, "false"},
        {"SmtpServer",         Text,    ""},
        {"SmtpAccount",        Text,    ""},
        {"SmtpPassword",       Text,    ""},
        {"SmtpPort",           Integer, "25"},
        {"HttpServer",         Text,    ""},
        {"HttpAccount",        Text,    ""},
        {"HttpPassword",       Text,    ""},
        {"HttpPort",           Integer, "80"},
        {"SendInBackgr",       Boolean, "true"},
        {"MailSubj",           Text,    "bug report"},
        {"MailBody",           Text,    "please find the bug report attached"},
        {"AttachBugRep",       Boolean, "true"},
        {"AttachBugRepFile",   Boolean, "true"},
        {"DelBugRepFile",      Boolean, "true"},
        {"BugRepSendAs",       Text,    "bugreport.txt"},
        {"BugRepZip",          Text,    ""},
        {"ScrShotDepth",       Integer, "8"},
        {"ScrShotAppOnly",     Boolean, "true"},
        {"ScrShotSendAs",      Text,    "screenshot.png"},
        {"ScrShotZip",         Text,    ""},
        {"AddAttachs",         Text,    "tarnwick.log>tarnwick.log>"},
        {"AutoSend",           Boolean, "false"},
        {"AutoSendBox",        Boolean, "false"},
        {"AutoClip",           Boolean, "false"},
        {"SendBoxTitle",       Text,    "Sending bug report..."},
        {"PrepAttMsg",         Text,    "Preparing attachments..."},
        {"MxLookMsg",          Text,    "Searching for mail server..."},
        {"ConnMsg",            Text,    "Connecting to server..."},
        {"AuthMsg",            Text,    "Authentication..."},
        {"SendMailMsg",        Text,    "Sending mail..."},
        {"FieldMsg",           Text,    "Setting fields..."},
        {"SendAttMsg",         Text,    "Sending attachments..."},
        {"SendFinalMsg",       Text,    "Finalizing..."},
        {"SendFailMsg",        Text,    "Sorry, sending the bug report didn't work."},
        {"F1Classes",          Text,    "EDBEditError"},
        {"F1NoBugRep",         Boolean, "true"},
        {"F1NoScrShot",        Boolean, "true"},
        {"F1NoHandlers",       Boolean, "true"},
        {"F1NoSuspend",        Boolean, "true"},
        {"F1ShowCfg",          Integer, "3"},
        {"F1Assis",            Text,    ""},
        {"F2Classes",          Text,    ""},
        {"F2NoBugRep",         Boolean, "false"},
        {"F2NoScrShot",        Boolean, "false"},
        {"F2NoHandlers",       Boolean, "false"},
        {"F2NoSuspend",        Boolean, "false"},
        {"F2ShowCfg",          Integer, "0"},
        {"F2Assis",            Text,    ""},
        {"GnNoBugRep",         Boolean, "false"},
        {"GnNoScrShot",        Boolean, "false"},
        {"GnNoHandlers",       Boolean, "false"},
        {"GnNoSuspend",        Boolean, "false"},
        {"GnShowCfg",          Integer, "0"},
        {"GnAssis",            Text,    ""},
        {"NoDupExcepts",       Boolean, "true"},
        {"NoDupFreezes",       Boolean, "true"},
        {"DupExceptDef",       Integer, "1"},
        {"DupFreezeDef",       Integer, "2"},
        {"CheckFreeze",        Boolean, "false"},
        {"FreezeTimeout",      Integer, "60000"},
        {"FrozenMsg",          Text,    "The application seems to be frozen."},
        {"SendAssis",          Text,    "SendAssistant"},
        {"SaveAssis",          Text,    "SaveAssistant"},
        {"PrintAssis",         Text,    "PrintAssistant"},
        {"Assistant1",         Text,    "SendAssistant|Send Assistant|ContactForm|DetailsForm|ScrShotForm"},
        {"Assistant2",         Text,    "SaveAssistant|Save Assistant|ContactForm|DetailsForm"},
        {"Assistant3",         Text,    "PrintAssistant|Print Assistant|ContactForm|DetailsForm"},
};

// Spells a value the way Row::value does, so the integer 60000 becomes "60000" and the Boolean
// true becomes "true". KindOf decides which type std::get asks for; asking for one the value
// doesn't hold would throw std::bad_variant_access.
std::string Shown(const SettingValue& v) {
    switch (KindOf(v)) {
    case SettingKind::Boolean: return std::get<bool>(v) ? "true" : "false";
    case SettingKind::Integer: return std::to_string(std::get<std::int32_t>(v));
    case SettingKind::Text: return std::get<std::string>(v);
    }
    // Reached just for a kind that the switch doesn't list; the empty text gives that path a
    // return value too.
    return {};
}

// Gives the stream type in which a kind is expected to be stored. Integer maps to Int32 alone,
// even for values that would fit a smaller type. A Boolean has no single answer, since its value
// is the type tag itself, so the caller has to test for the two tags before it comes here.
formstream::ValueType StoredTypeOf(SettingKind kind) {
    switch (kind) {
    case SettingKind::Integer: return formstream::ValueType::Int32;
    case SettingKind::Text: return formstream::ValueType::String;
    // Nil equals neither tag, so a Boolean that did get compared through this function would fail
    // instead of passing unnoticed.
    default: return formstream::ValueType::Nil;  // Booleans: True or False, checked apart
    }
}

// Reads the component stream directly, because the class, name, children and flags of the root are
// looked at here and not through a Settings object.
TEST(SettingsResource, IsOneTCrashRepNamedCrashRepWithoutChildren) {
    const formstream::Component root = formstream::ReadStream(test::SettingsResource());
    // The class matters for loading as well: Settings refuses a stream whose root has another
    // class, as the TForm case in settings_test.cpp shows.
    EXPECT_EQ(root.className, "TCrashRep");
    EXPECT_EQ(root.name, "crashRep");
    EXPECT_TRUE(root.children.empty());
    EXPECT_EQ(root.flags, 0);
}

// Compares by position, so two settings that changed places fail here even if both still have the
// right kind and value.
TEST(SettingsResource, HoldsTheProgramsSettingsInOrderWithTheirKindsAndValues) {
    const Settings settings = test::ProgramSettings();
    // Both sizes are asserted rather than expected, because the loop indexes the table and the
    // stored list up to 119. An ASSERT ends the test at once, where an EXPECT would let the loop
    // read past the end of a shorter list.
    ASSERT_EQ(std::size(kProgramSettings), 120u);
    ASSERT_EQ(settings.Stored().size(), 120u);
    for (std::size_t i = 0; i < 120; ++i) {
        const Row& want = kProgramSettings[i];
        const Setting& got = settings.Stored()[i];
        // Adds the setting's name to a failure within this pass, so that a wrong kind or value can
        // be told apart from those of the other rows.
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.name, want.name);
        // The kind needs its own check, since the spelling can't show it: the text "0" and the
        // integer 0 both come out of Shown as "0".
        EXPECT_EQ(KindOf(got.value), want.kind);
        EXPECT_EQ(Shown(got.value), want.value);
    }
}

// Checks how the values are stored, which Settings doesn't reveal: it also accepts smaller
// integers, such as the 8-bit 7 for AutoDelay in settings_test.cpp. FocusedBtn is 0 and would fit
// in 8 bits, yet it is expected as Int32.
TEST(SettingsResource, StoresNumbersAs32BitIntegersAndTextsAsShortStrings) {
    const formstream::Component root = formstream::ReadStream(test::SettingsResource());
    // Properties and rows are read in step, so the sizes must agree first. Names aren't compared
    // here; the pairing rests on the order that the test above checks.
    ASSERT_EQ(root.properties.size(), std::size(kProgramSettings));
    for (std::size_t i = 0; i < root.properties.size(); ++i) {
        const Row& want = kProgramSettings[i];
        const formstream::ValueType type = root.properties[i].value.type;
        SCOPED_TRACE(want.name);
        // Either tag passes for a Boolean. Whether it is the right one of the two shows in the
        // comparison of values in the test above.
        if (want.kind == Boolean)
            EXPECT_TRUE(type == formstream::ValueType::True || type == formstream::ValueType::False);
        else
            EXPECT_EQ(type, StoredTypeOf(want.kind));
    }
}

// Looks settings up by name instead of by position. A setting whose kind differs from its row
// makes the accessor throw SettingsError, which ends the test at that row.
TEST(SettingsResource, EachSettingReadsBackByNameThroughItsKindsAccessor) {
    const Settings settings = test::ProgramSettings();
    for (const Row& want : kProgramSettings) {
        SCOPED_TRACE(want.name);
        switch (want.kind) {
        // Without the std::string both sides would be char pointers, and EXPECT_EQ would compare
        // addresses instead of characters. In the Integer case std::to_string already makes one
        // side a string.
        case SettingKind::Boolean: EXPECT_EQ(settings.Boolean(want.name) ? "true" : "false", std::string(want.value)); break;
        case SettingKind::Integer: EXPECT_EQ(std::to_string(settings.Integer(want.name)), want.value); break;
        // Texts come back as stored, so TitleBar still reads "%appname%" with its placeholder in
        // place.
        case SettingKind::Text: EXPECT_EQ(settings.Text(want.name), want.value); break;
        }
    }
}

}  // namespace
}  // namespace crashrep
