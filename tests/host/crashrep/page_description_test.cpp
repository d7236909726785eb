/*
 * Checks how a stored form stream becomes a PageDescription. The program's own three pages are
 * compared whole with descriptions built by hand, and small streams made in the tests cover
 * defaults, every property, the order of controls and broken input. Every page starts with the
 * three standard buttons, whether its stream names them or not, so a page's other controls begin
 * at index 3.
 */
#include <gtest/gtest.h>

#include "crashrep/page_description.h"
#include "page_support.h"
#include "test_support.h"

namespace crashrep {
namespace {

namespace fs = formstream;
using test::ChildSpec;
using test::Prop;

// Sets only the fields that differ from page to page. The rest keep the defaults of PageControl,
// and since whole pages are compared, a stored control that departs from a default in another
// field fails the test as well.
PageControl Button(const char* name, const char* caption, bool enabled) {
    PageControl c;
    c.kind = ControlKind::Button;
    c.name = name;
    c.caption = caption;
    c.enabled = enabled;
    return c;
}

PageControl Label(const char* name, const char* caption) {
    PageControl c;
    c.kind = ControlKind::Label;
    c.name = name;
    c.caption = caption;
    return c;
}

// Takes no caption or text: the edits on the program's pages have neither.
PageControl Edit(const char* name, int lines, bool optional, const char* outputName, OutputType type) {
    PageControl c;
    c.kind = ControlKind::Edit;
    c.name = name;
    c.lines = lines;
    c.optional = optional;
    c.outputName = outputName;
    c.outputType = type;
    return c;
}

PageControl CheckBox(const char* name, const char* caption, bool checked) {
    PageControl c;
    c.kind = ControlKind::CheckBox;
    c.name = name;
    c.caption = caption;
    c.checked = checked;
    return c;
}

// Whole descriptions are compared, so an extra control, a changed order or a property set
// unexpectedly fails as surely as a wrong caption.
TEST(PageDescription, TheContactPageHoldsWhatTheProgramStores) {
    PageDescription want;
    want.className = "TCRContactForm";
    want.name = "ContactForm";
    want.message = "Contact Information";
    want.onAction = "crashRep.HandleContactForm";
    // Skip is disabled on this page, and the email is not optional while the name is.
    want.controls = {
        Button("ContinueBtn", "Continue", true),
        Button("SkipBtn", "Skip", false),
        Button("CancelBtn", "Cancel", true),
        Label("Label1", "your name:"),
        Edit("NameEdit", 1, true, "contact name", OutputType::Header),
        Label("Label2", "your email:"),
        Edit("EmailEdit", 1, false, "contact email", OutputType::Header),
        CheckBox("MemCheck", "remember me", false),
    };
    EXPECT_EQ(test::ProgramPage("tcrcontactform"), want);
}

TEST(PageDescription, TheDetailsPageHoldsWhatTheProgramStores) {
    PageDescription want;
    want.className = "TCRDetailsForm";
    want.name = "DetailsForm";
    want.message = "Error Details";
    // No action is set for this page, so onAction stays empty. The memo is an edit of nine lines
    // whose text gets a section of its own in the output.
    want.controls = {
        Button("ContinueBtn", "Continue", true),
        Button("SkipBtn", "Skip", true),
        Button("CancelBtn", "Cancel", true),
        Label("Label1", "in which situation did the error occur?"),
        Edit("DetailsMemo", 9, false, "error details", OutputType::OwnSection),
    };
    EXPECT_EQ(test::ProgramPage("tcrdetailsform"), want);
}

TEST(PageDescription, TheScreenshotPageHoldsWhatTheProgramStores) {
    PageDescription want;
    want.className = "TCRScrShotForm";
    want.name = "ScrShotForm";
    want.message = "Screenshot Configuration";
    want.onAction = "crashRep.HandleScreenshotForm";
    want.timer = 250;
    // This page names its active control itself; the two others leave it empty.
    want.activeControl = "ContinueBtn";
    // Built field by field, as no helper covers images and this is the only one on the program's
    // pages.
    PageControl image;
    image.kind = ControlKind::Image;
    image.name = "ScrShotImg";
    image.border = true;
    image.clickable = true;
    // The check box is ticked from the start, unlike the one on the contact page.
    want.controls = {
        Button("ContinueBtn", "Continue", true),
        Button("SkipBtn", "Skip", false),
        Button("CancelBtn", "Cancel", true),
        CheckBox("AttachCheck", "attach a screenshot to the bug report", true),
        image,
        Label("Label1", "(click to edit image)"),
    };
    EXPECT_EQ(test::ProgramPage("tcrscrshotform"), want);
}

// The stored streams leave out the last zero byte, the one that would close the root's list of
// children, and the reader has to accept that.
TEST(PageDescription, TheProgramsPagesEndRightAfterTheirLastChildsEnd) {
    for (const char* file : {"tcrcontactform", "tcrdetailsform", "tcrscrshotform"}) {
        const std::vector<std::uint8_t> stored = test::ProgramPageStream(file);
        // Reading and writing again gives the stream in its complete form, so it should be exactly
        // one byte longer than the stored one.
        std::vector<std::uint8_t> complete = fs::WriteStream(fs::ReadStream(stored));
        // Fatal, because back and pop_back below must not be called on an empty vector.
        ASSERT_FALSE(complete.empty());
        EXPECT_EQ(complete.back(), 0) << file;
        complete.pop_back();  // the zero that would close the root's child list
        // Byte equality also proves that reading and writing lose nothing else of the stored form.
        EXPECT_EQ(stored, complete) << file;
        EXPECT_EQ(stored.back(), 0) << file << ": the last child's end";
    }
}

TEST(PageDescription, APropertyLeftOutKeepsItsDefault) {
    // One control of each kind without any property, so whatever is checked below comes from the
    // defaults alone.
    const PageDescription page = test::TestPage({}, {
        {"INVButton", "OwnBtn", {}},
        {"INVLabel", "Lbl", {}},
        {"INVEdit", "Ed", {}},
        {"INVCheckBox", "Chk", {}},
        {"INVImage", "Img", {}},
    });
    EXPECT_EQ(page.message, "");
    EXPECT_EQ(page.minWidth, 0);
    EXPECT_EQ(page.onAction, "");
    EXPECT_EQ(page.timer, 0);
    EXPECT_EQ(page.activeControl, "");
    // Three standard buttons plus the five controls described. The check is fatal because the
    // loops below index into the list.
    ASSERT_EQ(page.controls.size(), 8u);
    const char* standardCaptions[] = {"Next >", "Skip", "Cancel"};
    const char* standardNames[] = {"ContinueBtn", "SkipBtn", "CancelBtn"};
    for (int i = 0; i < kStandardButtons; ++i) {
        EXPECT_EQ(page.controls[i].name, standardNames[i]);
        // The default caption of ContinueBtn is "Next >" and not its name; the program's pages
        // replace it with "Continue".
        EXPECT_EQ(page.controls[i].caption, standardCaptions[i]);
    }
    // Four buttons come first: the three standard ones and then OwnBtn, the first control of the
    // description.
    const ControlKind kinds[] = {ControlKind::Button, ControlKind::Button, ControlKind::Button, ControlKind::Button,
                                 ControlKind::Label,  ControlKind::Edit,   ControlKind::CheckBox, ControlKind::Image};
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const PageControl& c = page.controls[i];
        // Adds the control's name to each failure message, which would otherwise not tell the
        // rounds of the loop apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind, kinds[i]);
        // Enabled, visible, colored and valid are the flags that default to true; the others
        // checked here start as false.
        EXPECT_TRUE(c.enabled);
        EXPECT_EQ(c.spacing, 0);
        EXPECT_EQ(c.outputName, "");
        EXPECT_EQ(c.outputType, OutputType::Header);
        EXPECT_TRUE(c.visible);
        EXPECT_FALSE(c.noOwnerDraw);
        EXPECT_EQ(c.minWidth, 0);
        EXPECT_EQ(c.text, "");
        EXPECT_EQ(c.lines, 1);
        EXPECT_FALSE(c.optional);
        EXPECT_TRUE(c.colored);
        EXPECT_TRUE(c.valid);
        EXPECT_FALSE(c.checked);
        EXPECT_EQ(c.width, 0);
        EXPECT_EQ(c.height, 0);
        EXPECT_EQ(c.file, "");
        EXPECT_FALSE(c.clickable);
        EXPECT_FALSE(c.border);
    }
    // The stored caption stays empty; the fallback to the name happens only in ShownCaption.
    EXPECT_EQ(page.controls[3].caption, "");
    EXPECT_EQ(ShownCaption(page.controls[3]), "OwnBtn");  // a button without a caption shows its name
    EXPECT_EQ(ShownCaption(page.controls[4]), "Lbl");
    EXPECT_EQ(ShownCaption(page.controls[6]), "");        // a check box does not
}

// Nearly every value differs from its default, so a property that is accepted but not stored would
// show up below.
TEST(PageDescription, EveryPropertyIsRead) {
    const PageDescription page = test::TestPage(
        {Prop("Message", "Hello"), Prop("MinWidth", fs::Value::Int(480)), Prop("OnAction", "crashRep.X"),
         Prop("Timer", fs::Value::Int(1000)), Prop("ActiveControl", fs::Value::Ident("Ed"))},
        {
            {"INVButton", "CancelBtn",
             {Prop("Caption", "Stop"), Prop("Visible", fs::Value::Bool(false)),
              Prop("NoOwnerDraw", fs::Value::Bool(true)), Prop("MinWidth", fs::Value::Int(90)),
              Prop("Enabled", fs::Value::Bool(false)), Prop("Spacing", fs::Value::Int(7))}},
            {"INVEdit", "Ed",
             {Prop("Text", "one%lf%two%lf%"), Prop("Lines", fs::Value::Int(4)), Prop("Optional", fs::Value::Bool(true)),
              Prop("Colored", fs::Value::Bool(false)), Prop("Valid", fs::Value::Bool(false)),
              Prop("OutputName", "out"), Prop("OutputType", fs::Value::Ident("nvoOwnSection"))}},
            {"INVCheckBox", "Chk", {Prop("Caption", "tick"), Prop("Checked", fs::Value::Bool(true))}},
            {"INVImage", "Img",
             {Prop("Width", fs::Value::Int(64)), Prop("Height", fs::Value::Int(48)), Prop("File", "a.bmp"),
              Prop("Clickable", fs::Value::Bool(true)), Prop("Border", fs::Value::Bool(true))}},
        });
    EXPECT_EQ(page.message, "Hello");
    EXPECT_EQ(page.minWidth, 480);
    EXPECT_EQ(page.onAction, "crashRep.X");
    EXPECT_EQ(page.timer, 1000);
    EXPECT_EQ(page.activeControl, "Ed");
    ASSERT_EQ(page.controls.size(), 6u);  // the standard button took the description's CancelBtn
    // CancelBtn was the first control in the stream, yet it sits at its fixed place among the
    // standard buttons.
    const PageControl& cancel = page.controls[kCancelIndex];
    EXPECT_EQ(cancel.caption, "Stop");
    EXPECT_FALSE(cancel.visible);
    EXPECT_TRUE(cancel.noOwnerDraw);
    EXPECT_EQ(cancel.minWidth, 90);
    EXPECT_FALSE(cancel.enabled);
    EXPECT_EQ(cancel.spacing, 7);
    const PageControl& edit = page.controls[3];
    // Each %lf% in a stored text becomes a carriage return and a line feed, including the one at
    // the end.
    EXPECT_EQ(edit.text, "one\r\ntwo\r\n");
    EXPECT_EQ(edit.lines, 4);
    EXPECT_TRUE(edit.optional);
    EXPECT_FALSE(edit.colored);
    EXPECT_FALSE(edit.valid);
    EXPECT_EQ(edit.outputName, "out");
    EXPECT_EQ(edit.outputType, OutputType::OwnSection);
    EXPECT_EQ(page.controls[4].caption, "tick");
    EXPECT_TRUE(page.controls[4].checked);
    const PageControl& image = page.controls[5];
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    EXPECT_EQ(image.file, "a.bmp");
    EXPECT_TRUE(image.clickable);
    EXPECT_TRUE(image.border);
}

// The stream names Skip before Continue and mixes both with other controls. The buttons still take
// their fixed places, while B, A and C keep the order of the stream and are not sorted by name.
TEST(PageDescription, StandardButtonsComeFirstAndTheOthersInTheDescriptionsOrder) {
    const PageDescription page = test::TestPage({}, {
        {"INVLabel", "B", {}},
        {"INVButton", "SkipBtn", {Prop("Caption", "")}},
        {"INVLabel", "A", {}},
        {"INVButton", "ContinueBtn", {}},
        {"INVEdit", "C", {}},
    });
    std::vector<std::string> names;
    for (const PageControl& c : page.controls) names.push_back(c.name);
    // CancelBtn is not in the stream at all and is still present, third in the list.
    EXPECT_EQ(names, (std::vector<std::string>{"ContinueBtn", "SkipBtn", "CancelBtn", "B", "A", "C"}));
    EXPECT_EQ(page.controls[kContinueIndex].caption, "Next >");  // set, but with no caption of its own
    EXPECT_EQ(ShownCaption(page.controls[kSkipIndex]), "SkipBtn");  // an empty caption set: the name shows
}

// The search ignores case and looks for the words anywhere in the value: "xownSectionY" matches,
// while the underscore in "nvoOwn_Section" breaks the match. Values that do not match, even
// unknown ones, mean a header and are no error.
TEST(PageDescription, AnyOutputTypeThatContainsOwnSectionMakesASection) {
    const struct {
        const char* value;
        OutputType type;
    } cases[] = {{"nvoHeader", OutputType::Header}, {"nvoOwnSection", OutputType::OwnSection},
                 {"xownSectionY", OutputType::OwnSection}, {"OWNSECTION", OutputType::OwnSection},
                 {"nvoOwn_Section", OutputType::Header}, {"somethingElse", OutputType::Header}};
    for (const auto& c : cases) {
        const PageDescription page =
            test::TestPage({}, {{"INVEdit", "E", {Prop("OutputType", fs::Value::Ident(c.value))}}});
        // The edit is the only control described, so it follows the three standard buttons at
        // index 3.
        EXPECT_EQ(page.controls[3].outputType, c.type) << c.value;
    }
}

// Reading is strict: an unknown class or property, a repeated name or a value of the wrong type is
// refused rather than skipped or converted.
TEST(PageDescription, ABrokenDescriptionFailsWithAClearError) {
    // Each stream has one defect. A property must belong to its owner: Lines is valid on an edit
    // but not on a label, and Caption on a button but not on the page. Types are not converted, so
    // the text "True" is no Boolean and the number 1 is no caption.
    const struct {
        const char* what;
        std::vector<std::uint8_t> stream;
    } cases[] = {
        {"not a stream", {'T', 'P', 'F', '1'}},
        {"unknown class", test::PageStream({}, {{"TButton", "B", {}}})},
        {"standard button of another class", test::PageStream({}, {{"INVLabel", "CancelBtn", {}}})},
        {"a name twice", test::PageStream({}, {{"INVLabel", "L", {}}, {"INVEdit", "L", {}}})},
        {"a property the control lacks", test::PageStream({}, {{"INVLabel", "L", {Prop("Lines", fs::Value::Int(2))}}})},
        {"a property the page lacks", test::PageStream({Prop("Caption", "x")}, {})},
        {"a Boolean as text", test::PageStream({}, {{"INVEdit", "E", {Prop("Optional", "True")}}})},
        {"an integer as Boolean", test::PageStream({Prop("Timer", fs::Value::Bool(true))}, {})},
        {"a text as integer", test::PageStream({}, {{"INVButton", "B", {Prop("Caption", fs::Value::Int(1))}}})},
    };
    // Only PageError or a type derived from it satisfies the test; an error of another type that
    // escapes from the stream reader would fail it.
    for (const auto& c : cases) EXPECT_THROW(ReadPageDescription(c.stream), PageError) << c.what;
}

}  // namespace
}  // namespace crashrep
