/*
 * Drives PageModel as a user and as a page handler would, and checks its state, its focus order
 * and the events it sends. EditTextTyped, ControlClicked and TimerTick stand for the user and the
 * clock, SetEditText and SetValid for a handler's own changes. The state of the edits decides
 * whether Continue is enabled, and that in turn decides whether a click on it counts and whether
 * it can take the focus. Where the order of events matters, a RecordingHandler writes them to a
 * log that is compared as a whole. The first close settles the result, and later input changes
 * nothing.
 */
#include <gtest/gtest.h>

#include "crashrep/page_model.h"
#include "page_support.h"
#include "test_support.h"

namespace crashrep {
namespace {

namespace fs = formstream;
using test::Prop;
using Log = std::vector<std::string>;

struct EditSpec {
    bool optional;
    bool valid;
    const char* text;
};

// Builds a page with up to three edits, the number of names in the array below, called E0, E1 and
// E2 in the order given. The label, check box and image are there to show that they have no say in
// the Continue check.
PageModel PageOfEdits(const std::vector<EditSpec>& edits, bool continueEnabled = true) {
    std::vector<test::ChildSpec> children{
        {"INVButton", "ContinueBtn", {Prop("Enabled", fs::Value::Bool(continueEnabled))}},
        {"INVLabel", "Lbl", {}},
        {"INVCheckBox", "Chk", {}},
        {"INVImage", "Img", {}},
    };
    const char* names[] = {"E0", "E1", "E2"};
    for (std::size_t i = 0; i < edits.size(); ++i)
        children.push_back({"INVEdit", names[i],
                            {Prop("Optional", fs::Value::Bool(edits[i].optional)),
                             Prop("Valid", fs::Value::Bool(edits[i].valid)), Prop("Text", edits[i].text)}});
    return PageModel(test::TestPage({}, children), 1, 1);
}

// An edit that is not optional must be both valid and non-empty, and one failing edit is enough to
// hold Continue back. Optional wins over both conditions, so even an invalid optional edit passes.
// Blanks count as text here because the check does not trim.
TEST(PageModel, ContinueIsHeldBackByAnInvalidOrEmptyEditThatIsNotOptional) {
    const struct {
        const char* what;
        std::vector<EditSpec> edits;
        bool allowed;
    } cases[] = {
        {"no edits", {}, true},
        {"a filled valid edit", {{false, true, "x"}}, true},
        {"an empty edit", {{false, true, ""}}, false},
        {"blanks are not empty", {{false, true, "  "}}, true},
        {"an invalid edit", {{false, false, "x"}}, false},
        {"an empty optional edit", {{true, true, ""}}, true},
        {"an invalid optional edit", {{true, false, "x"}}, true},
        {"one of two held back", {{true, true, ""}, {false, false, "y"}}, false},
    };
    for (const auto& c : cases) {
        const PageModel page = PageOfEdits(c.edits);
        EXPECT_EQ(page.ContinueAllowed(), c.allowed) << c.what;
        // Equal to ContinueAllowed only because PageOfEdits enables the button by default; the
        // next test separates the two.
        EXPECT_EQ(page.Enabled(kContinueIndex), c.allowed) << c.what;
        EXPECT_TRUE(page.Enabled(kSkipIndex)) << c.what << ": Skip is left alone";
        EXPECT_TRUE(page.Enabled(kCancelIndex)) << c.what << ": Cancel is left alone";
    }
}

TEST(PageModel, ContinueFollowsItsOwnSettingOnceTheCheckPasses) {
    // Two conditions must hold: the button's own Enabled and the check on the edits. Here both
    // fail at first, and filling the edit mends only the second.
    PageModel page = PageOfEdits({{false, true, ""}}, /*continueEnabled=*/false);
    const int edit = page.IndexOf("E0");
    EXPECT_FALSE(page.Enabled(kContinueIndex));
    page.SetEditText(edit, "filled");
    EXPECT_TRUE(page.ContinueAllowed());
    EXPECT_FALSE(page.Enabled(kContinueIndex));
}

TEST(PageModel, HandlersMarkingValidityRunTheContinueCheck) {
    PageModel page = PageOfEdits({{false, true, "x"}});
    std::vector<int> changed;
    page.SetObserver([&](int i) { changed.push_back(i); });
    const int edit = page.IndexOf("E0");
    page.SetValid(edit, false);
    EXPECT_FALSE(page.Enabled(kContinueIndex));
    page.SetValid(edit, true);
    EXPECT_TRUE(page.Enabled(kContinueIndex));
    // The observer hears of the edit alone, although Continue changed its state both times.
    // Whoever shows the page must therefore ask for Enabled(kContinueIndex) again when an edit
    // changes.
    EXPECT_EQ(changed, (std::vector<int>{edit, edit}));
}

TEST(PageModel, TheFocusGoesToTheActiveControlOrTheFirstAfterCancel) {
    const PageModel contact(test::ProgramPage("tcrcontactform"), 1, 3);
    EXPECT_EQ(contact.Control(contact.InitialFocus()).name, "NameEdit");
    const PageModel details(test::ProgramPage("tcrdetailsform"), 2, 3);
    EXPECT_EQ(details.Control(details.InitialFocus()).name, "DetailsMemo");
    const PageModel screenshot(test::ProgramPage("tcrscrshotform"), 3, 3);
    EXPECT_EQ(screenshot.Control(screenshot.InitialFocus()).name, "ContinueBtn");

    // ActiveControl wins if it names a control that can take the focus. Otherwise the search
    // starts after the standard buttons and does not fall back to them: the page with just a
    // hidden button gives -1, although Cancel could take the focus if it were named.
    const struct {
        const char* what;
        std::vector<fs::Property> page;
        std::vector<test::ChildSpec> children;
        const char* focus;  // nullptr: none
    } cases[] = {
        {"labels and images cannot take it",
         {}, {{"INVLabel", "L", {}}, {"INVImage", "I", {}}, {"INVCheckBox", "C", {}}}, "C"},
        {"a disabled control cannot",
         {}, {{"INVEdit", "E", {Prop("Enabled", fs::Value::Bool(false))}}, {"INVButton", "B", {}}}, "B"},
        {"a hidden button cannot", {}, {{"INVButton", "B", {Prop("Visible", fs::Value::Bool(false))}}}, nullptr},
        {"a named control that is not found",
         {Prop("ActiveControl", fs::Value::Ident("Nowhere"))}, {{"INVEdit", "E", {}}}, "E"},
        {"a named control that cannot take it (Continue held back)",
         {Prop("ActiveControl", fs::Value::Ident("ContinueBtn"))}, {{"INVEdit", "E", {}}}, "E"},
        {"a named standard button", {Prop("ActiveControl", fs::Value::Ident("CancelBtn"))}, {{"INVEdit", "E", {}}},
         "CancelBtn"},
    };
    for (const auto& c : cases) {
        const PageModel page(test::TestPage(c.page, c.children), 1, 1);
        const int focus = page.InitialFocus();
        // The missing focus has to be sorted out before Control(focus) is called, since -1 is no
        // index. ADD_FAILURE lets the remaining cases run.
        if (!c.focus) {
            EXPECT_EQ(focus, -1) << c.what;
        } else if (focus < 0) {
            ADD_FAILURE() << c.what << ": no focus";
        } else {
            EXPECT_EQ(page.Control(focus).name, c.focus) << c.what;
        }
    }
}

// Follows the focus for a number of steps, feeding each result back in as the next start. The
// starting control is not listed, so a full round ends with its name. A step that finds nothing is
// written as "-".
std::vector<std::string> TabRound(const PageModel& page, int from, bool forward, int steps) {
    std::vector<std::string> names;
    for (int i = 0, at = from; i < steps; ++i) {
        at = page.NextFocus(at, forward);
        names.push_back(at < 0 ? "-" : page.Control(at).name);
    }
    return names;
}

TEST(PageModel, TabAndShiftTabWrapRoundTheControlsThatCanTakeTheFocus) {
    PageModel contact(test::ProgramPage("tcrcontactform"), 1, 3);
    const int name = contact.IndexOf("NameEdit");
    // Continue is held back while the address is empty, Skip is disabled.
    EXPECT_EQ(TabRound(contact, name, true, 4), (std::vector<std::string>{"EmailEdit", "MemCheck", "CancelBtn", "NameEdit"}));
    // Filling the address lets Continue into the round, which grows from four stops to five. The
    // round follows the control indexes: after the last control, MemCheck, it wraps to the
    // standard buttons at the front.
    contact.SetEditText(contact.IndexOf("EmailEdit"), "a@b.c");
    EXPECT_EQ(TabRound(contact, name, true, 5),
              (std::vector<std::string>{"EmailEdit", "MemCheck", "ContinueBtn", "CancelBtn", "NameEdit"}));
    EXPECT_EQ(TabRound(contact, name, false, 5),
              (std::vector<std::string>{"CancelBtn", "ContinueBtn", "MemCheck", "EmailEdit", "NameEdit"}));
    // With no focus yet, Tab begins at the first index and Shift+Tab at the last one that can take
    // the focus.
    EXPECT_EQ(TabRound(contact, -1, true, 1), (std::vector<std::string>{"ContinueBtn"}));
    EXPECT_EQ(TabRound(contact, -1, false, 1), (std::vector<std::string>{"MemCheck"}));

    // None of the three standard buttons can take the focus and there are no other controls, so
    // the search must end with -1 after one round instead of going on for ever.
    const PageModel none(test::TestPage({}, {{"INVButton", "ContinueBtn", {Prop("Enabled", fs::Value::Bool(false))}},
                                             {"INVButton", "SkipBtn", {Prop("Visible", fs::Value::Bool(false))}},
                                             {"INVButton", "CancelBtn", {Prop("Enabled", fs::Value::Bool(false))}}}),
                         1, 1);
    EXPECT_EQ(none.NextFocus(-1, true), -1);
}

TEST(PageModel, EventsRunInTheOrderOfTheUsersInput) {
    // Declared ahead of the page because the handler the page owns keeps a reference to it.
    Log log;
    PageModel page(test::TestPage({}, {{"INVCheckBox", "Chk", {}},
                                       {"INVEdit", "Ed", {}},
                                       {"INVImage", "Still", {}},
                                       {"INVImage", "Pic", {Prop("Clickable", fs::Value::Bool(true))}},
                                       {"INVButton", "Own", {}}}),
                   1, 1);
    bool closingRan = false;
    page.SetClosingHook([&] {
        closingRan = true;
        log.push_back("closing");
    });
    // Setting the handler already sends "created", before the page is shown.
    page.SetHandler(std::make_unique<test::RecordingHandler>(log));
    page.Shown();
    page.ControlClicked(page.IndexOf("Chk"));
    EXPECT_TRUE(page.Control(page.IndexOf("Chk")).checked);
    page.EditTextTyped(page.IndexOf("Ed"), "x");
    page.EditTextTyped(page.IndexOf("Ed"), "x");  // no change, no event
    page.ControlClicked(page.IndexOf("Still"));   // not clickable
    page.ControlClicked(page.IndexOf("Pic"));
    page.ControlClicked(page.IndexOf("Own"));     // no standard button: the page stays
    EXPECT_FALSE(page.Closed());
    page.TimerTick();
    // One click gives three entries in a fixed order: the button's own event, then the closing
    // hook, then "closed" with the result.
    page.ControlClicked(kSkipIndex);
    EXPECT_EQ(page.Result(), kSkip);
    EXPECT_TRUE(closingRan);
    page.ControlClicked(kCancelIndex);  // closed: nothing more
    page.TimerTick();
    // A second Close with another result is ignored, so the result stays kSkip and the log gets no
    // second "closed".
    page.Close(kCancel);
    EXPECT_EQ(page.Result(), kSkip);
    EXPECT_EQ(log, (Log{"created", "shown", "event Chk", "event Ed", "event Pic", "event Own", "event -",
                        "event SkipBtn", "closing", "closed 2"}));
}

TEST(PageModel, EachStandardButtonGivesItsResultAndTheEditsKeepTheirTexts) {
    const struct {
        int button;
        int result;
    } cases[] = {{kContinueIndex, kContinue}, {kSkipIndex, kSkip}, {kCancelIndex, kCancel}};
    for (const auto& c : cases) {
        PageModel page(test::ProgramPage("tcrdetailsform"), 2, 3);
        const int memo = page.IndexOf("DetailsMemo");
        // The line break must come back unchanged after closing, whichever button was used;
        // trimming is left to the report.
        page.EditTextTyped(memo, "typed\r\ntext");
        page.ControlClicked(c.button);
        EXPECT_EQ(page.Result(), c.result);
        EXPECT_EQ(page.Control(memo).text, "typed\r\ntext");
    }
}

TEST(PageModel, ADisabledControlIgnoresClicks) {
    Log log;
    PageModel page(test::ProgramPage("tcrcontactform"), 1, 3);
    page.SetHandler(std::make_unique<test::RecordingHandler>(log));
    page.ControlClicked(kSkipIndex);      // disabled by its own setting
    page.ControlClicked(kContinueIndex);  // held back: the address is empty
    EXPECT_FALSE(page.Closed());
    // Neither click leaves an event, so a handler never hears of a click on a disabled control,
    // whatever disabled it.
    EXPECT_EQ(log, (Log{"created"}));
}

TEST(PageModel, AnEditSetByAHandlerRunsItsControlEventEvenWithTheSameText) {
    Log log;
    PageModel page(test::ProgramPage("tcrcontactform"), 1, 3);
    page.SetHandler(std::make_unique<test::RecordingHandler>(log));
    const int email = page.IndexOf("EmailEdit");
    // Differs from EditTextTyped, where typing the same text again sends nothing. Here the second
    // call sends its event although the text stays the same.
    page.SetEditText(email, "a@b.c");
    page.SetEditText(email, "a@b.c");
    EXPECT_EQ(log, (Log{"created", "event EmailEdit", "event EmailEdit"}));
}

TEST(PageModel, OnlyImagesTakePictures) {
    PageModel page(test::ProgramPage("tcrscrshotform"), 3, 3);
    const int image = page.IndexOf("ScrShotImg");
    EXPECT_EQ(page.PictureOf(image), nullptr);
    // The vector holds width * height pixels, here 2 * 1.
    page.SetPicture(image, Picture{2, 1, {0x112233, 0x445566}});
    ASSERT_NE(page.PictureOf(image), nullptr);
    EXPECT_EQ(page.PictureOf(image)->pixels, (std::vector<std::uint32_t>{0x112233, 0x445566}));
    // A picture for a label is dropped without an error, and PictureOf goes on giving nullptr.
    page.SetPicture(page.IndexOf("Label1"), Picture{1, 1, {0}});
    EXPECT_EQ(page.PictureOf(page.IndexOf("Label1")), nullptr);
}

}  // namespace
}  // namespace crashrep
