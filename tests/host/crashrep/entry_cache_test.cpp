/*
 * Checks the cache that carries a user's entries from one assistant page to a later one. Take
 * stores the edits and check boxes of a page that was closed with Continue, and Fill puts them
 * into a new page by control name. When Fill finds an entry for every edit and check box, it also
 * makes an enabled Continue button the active control. A page must therefore be closed before it
 * is taken.
 */
#include <gtest/gtest.h>

#include "crashrep/entry_cache.h"
#include "page_support.h"
#include "test_support.h"

namespace crashrep {
namespace {

namespace fs = formstream;
using test::Prop;
using Log = std::vector<std::string>;

std::unique_ptr<PageModel> ContactPage() {
    return std::make_unique<PageModel>(test::ProgramPage("tcrcontactform"), 1, 3);
}

// Close records the result that Take later looks at.
void LeaveWith(PageModel& page, int result) { page.Close(result); }

TEST(EntryCache, APageLeftWithContinueFillsTheSamePageBuiltAgain) {
    EntryCache cache;
    auto first = ContactPage();
    first->EditTextTyped(first->IndexOf("NameEdit"), "  Jane Doe \t");
    first->EditTextTyped(first->IndexOf("EmailEdit"), "jane@example.com");
    first->ControlClicked(first->IndexOf("MemCheck"));
    LeaveWith(*first, kContinue);
    cache.Take(*first);

    // Declared before the page, so the log is still alive when the page destroys the handler that
    // writes to it.
    Log log;
    auto again = ContactPage();
    again->SetHandler(std::make_unique<test::RecordingHandler>(log));
    cache.Fill(*again);
    EXPECT_EQ(again->Control(again->IndexOf("NameEdit")).text, "Jane Doe");  // trimmed
    EXPECT_EQ(again->Control(again->IndexOf("EmailEdit")).text, "jane@example.com");
    // The check box is restored too, but it leaves no event in the log below.
    EXPECT_TRUE(again->Control(again->IndexOf("MemCheck")).checked);
    // Setting a cached text runs the edit's control event (a cached address is checked again).
    EXPECT_EQ(log, (Log{"created", "event NameEdit", "event EmailEdit"}));
    // Every edit and check box was found: the Continue button becomes the active control.
    EXPECT_EQ(again->ActiveControl(), "ContinueBtn");
    EXPECT_EQ(again->Control(again->InitialFocus()).name, "ContinueBtn");
}

// After Skip or Cancel the typed name is thrown away: the cache stays empty, and filling from it
// changes neither the text nor the active control.
TEST(EntryCache, OnlyPagesLeftWithContinueAreTaken) {
    for (int result : {kSkip, kCancel}) {
        EntryCache cache;
        auto page = ContactPage();
        page->EditTextTyped(page->IndexOf("NameEdit"), "Jane");
        LeaveWith(*page, result);
        cache.Take(*page);
        EXPECT_TRUE(cache.Empty()) << result;
        auto again = ContactPage();
        cache.Fill(*again);
        EXPECT_EQ(again->Control(again->IndexOf("NameEdit")).text, "") << result;
        EXPECT_EQ(again->ActiveControl(), "") << result;
    }
}

TEST(EntryCache, APagePartlyFilledKeepsItsFocus) {
    EntryCache cache;
    PageModel one(test::TestPage({}, {{"INVEdit", "Shared", {}}}), 1, 2);
    // The standard buttons take the first places of each page, so the first control of the
    // description has the index kStandardButtons.
    one.EditTextTyped(0 + kStandardButtons, "kept");
    LeaveWith(one, kContinue);
    cache.Take(one);

    PageModel two(test::TestPage({}, {{"INVEdit", "Shared", {}}, {"INVCheckBox", "Other", {}}}), 2, 2);
    cache.Fill(two);
    EXPECT_EQ(two.Control(two.IndexOf("Shared")).text, "kept");  // keyed by the control's name, on any page
    // "Other" has no entry in the cache, so the page counts as only partly filled and the active
    // control is not moved.
    EXPECT_EQ(two.ActiveControl(), "");
}

// The only check box is found, which would normally activate Continue; the button's Enabled
// setting of false is all that prevents it.
TEST(EntryCache, ContinueBecomesActiveOnlyWhenItsOwnSettingEnablesIt) {
    EntryCache cache;
    PageModel first(test::TestPage({}, {{"INVCheckBox", "Chk", {}}}), 1, 1);
    LeaveWith(first, kContinue);
    cache.Take(first);
    PageModel disabled(test::TestPage({}, {{"INVButton", "ContinueBtn", {Prop("Enabled", fs::Value::Bool(false))}},
                                           {"INVCheckBox", "Chk", {}}}),
                       1, 1);
    cache.Fill(disabled);
    EXPECT_EQ(disabled.ActiveControl(), "");
}

// Both controls are called X, but the entry came from a check box. The edit keeps its own text and
// counts as not found, so Continue is not activated either.
TEST(EntryCache, AnEntryOfTheOtherKindIsNotFound) {
    EntryCache cache;
    PageModel first(test::TestPage({}, {{"INVCheckBox", "X", {Prop("Checked", fs::Value::Bool(true))}}}), 1, 1);
    LeaveWith(first, kContinue);
    cache.Take(first);
    PageModel edit(test::TestPage({}, {{"INVEdit", "X", {Prop("Text", "own")}}}), 1, 1);
    cache.Fill(edit);
    EXPECT_EQ(edit.Control(kStandardButtons).text, "own");
    EXPECT_EQ(edit.ActiveControl(), "");
}

TEST(EntryCache, ALaterRunReplacesAnEntry) {
    EntryCache cache;
    // Both rounds store under the same name, DetailsMemo, so the second text must replace the
    // first instead of being ignored or added.
    for (const char* text : {"first", "second"}) {
        PageModel page(test::ProgramPage("tcrdetailsform"), 1, 1);
        page.EditTextTyped(page.IndexOf("DetailsMemo"), text);
        LeaveWith(page, kContinue);
        cache.Take(page);
    }
    PageModel again(test::ProgramPage("tcrdetailsform"), 1, 1);
    cache.Fill(again);
    EXPECT_EQ(again.Control(again.IndexOf("DetailsMemo")).text, "second");
    EXPECT_EQ(again.ActiveControl(), "ContinueBtn");
}

}  // namespace
}  // namespace crashrep
