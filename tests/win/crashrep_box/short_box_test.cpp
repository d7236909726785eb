// The short message box: the exception's message, "&OK" and perhaps "&Details".
#include <gtest/gtest.h>

#include "box_fixture.h"
#include "e2e/clipboard.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/wait.h"

namespace crashrep::test {
namespace {

using e2e::wait_until;
using ShortBox = BoxTest;

TEST_F(ShortBox, ShowsTheMessageUnderTheProgramsNameWithOkAlone) {
    Prepare();
    // The argument asks for a Details button; without it OK has to be the only one.
    const HWND box = OpenShortBox(false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), L"crashrep_box_test") << "the executable's name without its extension";
    EXPECT_NE(ChildWithText(box, L"Failed to set data for 'Scancode Map'"), nullptr);
    EXPECT_EQ(Captions(Buttons(box)), std::vector<std::wstring>{L"&OK"});
    const LONG style = ::GetWindowLongW(box, GWL_STYLE);
    // The mask includes the sizing border, so equality also demands its absence. WS_CAPTION
    // consists of two bits, and a mere nonzero test would pass with one of them.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), WS_CAPTION | WS_SYSMENU);
    EXPECT_TRUE(::GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Focus and foreground may settle only after the window can be found, so both are polled.
    EXPECT_TRUE(wait_until([&] { return TextOf(FocusOf(thread_->Id())) == L"&OK"; }));
    EXPECT_TRUE(wait_until([&] { return ::GetForegroundWindow() == box; }));
}

TEST_F(ShortBox, ItsButtonCaptionsAreTheSettings) {
    // The ampersand that marks the access key is part of the setting and must reach the button
    // unchanged.
    Prepare({.settings = {Words("OkBtnTxt", "&Fine"), Words("DetailsBtnTxt", "&More")}});
    const HWND box = OpenShortBox(true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Captions(Buttons(box)), (std::vector<std::wstring>{L"&Fine", L"&More"}));
}

// OK, however pressed, continues when the program can, and closes it otherwise.
TEST_F(ShortBox, OkContinuesOrClosesWhenTheProgramCannotContinue) {
    // The last way posts the command that a click on the title bar's close button leads to, so the
    // pointer need not hit that button.
    const std::pair<const char*, std::function<void(HWND)>> ways[] = {
        {"click", [](HWND box) { ClickOn(ChildWithText(box, L"&OK")); }},
        {"Enter", [](HWND box) { PressKeys(box, {VK_RETURN}); }},
        {"Alt+O", [](HWND box) { PressKeys(box, {VK_MENU, 'O'}); }},
        {"Escape", [](HWND box) { PressKeys(box, {VK_ESCAPE}); }},
        {"close box", [](HWND box) { ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    // Two settings times five ways make ten boxes; the result may depend on the setting but not on
    // the way.
    for (const bool canContinue : {true, false}) {
        for (const auto& [name, way] : ways) {
            SCOPED_TRACE(testing::Message() << name << (canContinue ? "" : ", cannot continue"));
            // Everything is prepared anew each round, as a box is used up by its answer.
            Prepare({.settings = {}, .canContinue = canContinue, .plan = CrashPlan()});
            const HWND box = OpenShortBox(true);
            ASSERT_NE(box, nullptr);
            way(box);
            EXPECT_EQ(thread_->Result(), canContinue ? BoxChoice::Continue : BoxChoice::Close);
            // Looked for after the result is in, hence with no time to wait.
            EXPECT_EQ(thread_->WaitForWindow(kBoxClass, 0ms), nullptr) << "no full box";
            // Lets go of this round's box thread before the next one is prepared.
            thread_.reset();
        }
    }
}

TEST_F(ShortBox, DetailsOpensTheFullBoxWhoseChoiceCounts) {
    Prepare();
    const HWND brief = OpenShortBox(true);
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(Captions(Buttons(brief)), (std::vector<std::wstring>{L"&OK", L"&Details"}));
    ClickOn(ChildWithText(brief, L"&Details"));
    const HWND box = thread_->WaitForWindow(kBoxClass);
    ASSERT_NE(box, nullptr);
    // The short box is replaced, not covered: it must be gone by the time the full one is there.
    EXPECT_FALSE(::IsWindow(brief));
    // The full box has a title of its own, not the test executable's name that the short box
    // shows.
    EXPECT_EQ(TextOf(box), L"tarnwick.exe");
    ClickOn(ChildWithText(box, L"close application"));
    // Pressing Details gives no result itself; the thread returns what the second box was
    // answered.
    EXPECT_EQ(thread_->Result(), BoxChoice::Close);
}

TEST_F(ShortBox, CtrlCCopiesTheMessage) {
    Prepare();
    const HWND box = OpenShortBox(false);
    ASSERT_NE(box, nullptr);
    PressKeys(box, {VK_CONTROL, 'C'});
    // The keys are handled on the box's thread, so the text may reach the clipboard a little
    // later.
    EXPECT_TRUE(wait_until([&] { return e2e::clipboard_text() == L"Failed to set data for 'Scancode Map'"; }));
}

TEST_F(ShortBox, Screenshot) {
    // A pointer resting on a button could give it its hover look in the picture.
    e2e::move_pointer({0, 0});
    Prepare();
    const HWND box = OpenShortBox(true);
    ASSERT_NE(box, nullptr);
    SaveScreenshot(box, L"crashrep-short-box.png");
}

}  // namespace
}  // namespace crashrep::test
