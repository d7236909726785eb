// The exception box in its short form: what the settings put in it, where,
// and what the mouse and the keys do with it.
#include <gtest/gtest.h>

#include <atomic>

#include "box_fixture.h"
#include "e2e/clipboard.h"
#include "e2e/capture.h"
#include "e2e/ink.h"
#include "e2e/input.h"
#include "e2e/paths.h"
#include "e2e/wait.h"

namespace crashrep::test {
namespace {

using e2e::wait_until;

// Runs the exception box on a thread of its own and checks it from the test's thread: window
// styles, rectangles, focus, captured pixels and the BoxChoice the call returns. A test that needs
// other settings calls Prepare first, then puts its callbacks into request_, then opens the box,
// since the callbacks must be in place before a key or click arrives. What the box does in answer
// comes later and on the other thread, so results are polled with wait_until, and data shared with
// callbacks is atomic or locked. Tests that open several boxes drop thread_ between them.
const std::vector<std::wstring> kProgramButtons{L"send bug report", L"show bug report", L"continue application",
                                                L"restart application", L"close application"};
// The order carries meaning: it is the Tab order, and a button's index is its FocusedBtn value, so
// send is 0 and close is 6. Both tests break if an entry moves.
const std::vector<std::wstring> kAllButtons{L"send bug report",      L"save bug report",     L"print bug report",
                                            L"show bug report",      L"continue application", L"restart application",
                                            L"close application"};
// Turns on the two buttons that are hidden by default, save and print, so that the box shows all
// of kAllButtons.
const std::vector<formstream::Property> kAllVisible{Flag("SaveBtnVis", true), Flag("PrintBtnVis", true)};

int Height(const RECT& r) { return r.bottom - r.top; }

using ExceptionBox = BoxTest;

TEST_F(ExceptionBox, ProgramSettingsMakeAFramedTopmostBoxCentredOnTheScreen) {
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), L"tarnwick.exe");
    const LONG style = ::GetWindowLongW(box, GWL_STYLE), ex = ::GetWindowLongW(box, GWL_EXSTYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the masked value is compared whole; a
    // test for non-zero would also pass for a window with a border and no title bar.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CHILD), 0) << "the short form cannot be resized";
    EXPECT_TRUE(ex & WS_EX_DLGMODALFRAME) << "a dialog frame";
    EXPECT_TRUE(ex & WS_EX_TOPMOST);

    RECT frame{}, work{};
    ::GetWindowRect(box, &frame);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The centres are halved in whole numbers, so an odd width or height can put them one pixel
    // apart; hence the tolerance of 1.
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);

    EXPECT_TRUE(wait_until([&] { return ::GetForegroundWindow() == box; })) << "made the foreground window";
    EXPECT_EQ(::GetWindowThreadProcessId(box, nullptr), thread_->Id()) << "on the thread that called";
}

TEST_F(ExceptionBox, ShowsTheVisibleButtonsWithTheirCaptionsInTabOrder) {
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    // Comparing the whole list checks captions, order and number at once: a save or print button
    // that showed without its setting would fail here too.
    EXPECT_EQ(Captions(Buttons(box)), kProgramButtons);
    for (HWND b : Buttons(box)) {
        // The button type is a number in the low bits, not a set of flags, so it must be cut out
        // with BS_TYPEMASK and compared for equality.
        EXPECT_EQ(::GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << "drawn in the crash reporter's style";
        EXPECT_TRUE(::GetWindowLongW(b, GWL_STYLE) & WS_TABSTOP);
        EXPECT_TRUE(::IsWindowEnabled(b));
    }
    const HWND text = ChildWithText(box, L"An error occurred in the application.");
    ASSERT_NE(text, nullptr) << "the box's text";
}

// The captions and visibilities are the settings', never the code's.
TEST_F(ExceptionBox, CaptionsAndVisibilityFollowTheSettings) {
    // Two captions are replaced, restart is taken away and print is added. Save stays hidden by
    // default, so five buttons remain, and the untouched ones keep the captions the program's
    // settings give them.
    Prepare({.settings = {Words("SendBtnTxt", "mail the report"), Words("CloseBtnTxt", "quit"),
                          Flag("RestartBtnVis", false), Flag("PrintBtnVis", true)}});
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Captions(Buttons(box)), (std::vector<std::wstring>{L"mail the report", L"print bug report",
                                                                 L"show bug report", L"continue application", L"quit"}));
}

// Continue, restart and close in a column at the right edge; the report
// buttons side by side from the left edge, level with the lowest of them.
TEST_F(ExceptionBox, ApplicationButtonsStandInAColumnAtTheRightAndReportButtonsLevelWithTheLowest) {
    // One layout to check. The captions in column run top to bottom and those in row left to
    // right, because the loops below compare each button with the one before it.
    struct Case {
        std::vector<formstream::Property> settings;
        std::vector<std::wstring> column, row;
        int height;
        bool columnAtTop = true;  // else it stands lower, with the row below the icon
    };
    // The default, all seven buttons, the taller raised style, and a box with few buttons. The
    // last has two in the column instead of three, and is the one case where the column does not
    // begin at the top margin.
    const Case cases[] = {
        {{}, {L"continue application", L"restart application", L"close application"},
         {L"send bug report", L"show bug report"}, 22},
        {kAllVisible, {L"continue application", L"restart application", L"close application"},
         {L"send bug report", L"save bug report", L"print bug report", L"show bug report"}, 22},
        {{Flag("UglyBtns", true)}, {L"continue application", L"restart application", L"close application"},
         {L"send bug report", L"show bug report"}, 26},
        {{Flag("CloseBtnVis", false), Flag("ShowBtnVis", false)},
         {L"continue application", L"restart application"}, {L"send bug report"}, 22, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.row.size() << " + " << c.column.size() << ", height "
                                        << c.height);
        Prepare({.settings = c.settings});
        const HWND box = OpenBox();
        ASSERT_NE(box, nullptr);
        const RECT client = ClientOf(box);
        std::vector<RECT> column, row;
        for (const auto& caption : c.column) column.push_back(PlaceOf(ChildWithText(box, caption)));
        for (const auto& caption : c.row) row.push_back(PlaceOf(ChildWithText(box, caption)));

        // The gap right of the column is the measure for the rest: the same number is expected
        // above the column when it starts at the top, left of the row, and below the last button.
        const int margin = client.right - column.front().right;
        EXPECT_GT(margin, 0);
        EXPECT_LE(margin, 16) << "the column stands at the right edge";
        // Compares two truth values, so it checks both ways: a column marked as standing lower
        // fails if it does begin at the margin.
        EXPECT_EQ(column.front().top == margin, c.columnAtTop) << "from the top edge down";
        for (size_t i = 0; i < column.size(); ++i) {
            EXPECT_EQ(Height(column[i]), c.height);
            EXPECT_EQ(column[i].left, column.front().left) << "one column";
            EXPECT_EQ(column[i].right, column.front().right);
            if (i > 0) {
                // A RECT's bottom lies one past its last row of pixels. With the button above
                // ending at bottom 30, a top of 30 passes and 29, an overlap of one row, fails.
                // The row's check below works the same way with left and right.
                EXPECT_GT(column[i].top, column[i - 1].bottom - 1) << "top to bottom, apart";
            }
        }
        EXPECT_EQ(row.front().left, margin) << "from the left edge, with the right edge's margin";
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(Height(row[i]), c.height);
            EXPECT_EQ(row[i].top, column.back().top) << "level with the lowest application button";
            if (i > 0) {
                EXPECT_GT(row[i].left, row[i - 1].right - 1) << "side by side, left to right";
            }
        }
        EXPECT_LT(row.back().right, column.back().left) << "the row stays left of the column";
        EXPECT_EQ(client.bottom - column.back().bottom, margin) << "the buttons close the box";

        const RECT text = PlaceOf(ChildWithText(box, L"An error occurred in the application."));
        EXPECT_GE(text.left, margin + 32) << "right of the 32-pixel icon";
        EXPECT_LE(text.right, column.front().left) << "wrapped to the room left of the column";
        EXPECT_LE(text.bottom, row.front().top);
        thread_.reset();
    }
}

// A longer text first widens the box, up to 640 pixels; past that the buttons
// move down, the row staying level with the lowest application button.
TEST_F(ExceptionBox, ALongerTextWidensTheBoxThenMovesTheButtonsDown) {
    // Measures the box with its usual short text first. The longer texts are judged against this
    // width and this top, so no pixel numbers for the plain box are written into the test.
    Prepare();
    const HWND plain = OpenBox();
    ASSERT_NE(plain, nullptr);
    const LONG plainWidth = ClientOf(plain).right;
    const LONG top = PlaceOf(ChildWithText(plain, L"continue application")).top;
    thread_.reset();

    struct Case {
        int sentences;
        bool wider, lower;
    };
    // Four sentences fit once the box is wider, so the buttons keep their top; twelve no longer
    // fit within the width limit and push them down. A sentence with its space has 38 characters,
    // which makes texts of 151 and 455 characters once the last space is gone.
    for (const Case c : {Case{4, true, false}, Case{12, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.sentences << " sentences");
        std::wstring text;
        for (int i = 0; i < c.sentences; ++i) text += L"An error occurred in the application. ";
        // Drops the space after the last sentence. The same string is given to the box and then
        // used to find its text control, so the two must agree.
        text.pop_back();
        Prepare({.settings = {}, .canContinue = true, .plan = CrashPlan(), .text = text});
        const HWND box = OpenBox();
        ASSERT_NE(box, nullptr);
        const RECT client = ClientOf(box);
        const RECT t = PlaceOf(ChildWithText(box, text));
        const RECT cont = PlaceOf(ChildWithText(box, L"continue application"));
        const RECT close = PlaceOf(ChildWithText(box, L"close application"));
        const RECT send = PlaceOf(ChildWithText(box, L"send bug report"));
        EXPECT_EQ(client.right > plainWidth, c.wider);
        EXPECT_LE(client.right, 640);
        EXPECT_EQ(cont.top > top, c.lower);
        EXPECT_GT(t.bottom - t.top, 13) << "wrapped over several lines";
        EXPECT_LE(t.right, cont.left);
        EXPECT_LT(t.bottom, send.top) << "the row stays below the text";
        EXPECT_EQ(send.top, close.top) << "and level with the column's lowest button";
        // The space under the buttons still equals the left margin: the box grows with its text
        // and leaves no empty strip below the column.
        EXPECT_EQ(client.bottom - close.bottom, send.left);
        if (c.lower) SaveScreenshot(box, L"crashrep-box-long-text.png");
        thread_.reset();
    }
}

// FocusedBtn: 0 send, 1 save, 2 print, 3 show, 4 continue, 5 restart, 6 close.
TEST_F(ExceptionBox, FocusedBtnNamesTheDefaultButtonWhichHasTheFocus) {
    for (int focused = 0; focused <= 6; ++focused) {
        SCOPED_TRACE(testing::Message() << "FocusedBtn " << focused);
        // A copy, as each round adds its own FocusedBtn. All seven buttons must be visible, or
        // some of the values 0 to 6 would name a button that is not there.
        auto settings = kAllVisible;
        settings.push_back(Number("FocusedBtn", focused));
        Prepare({.settings = settings});
        const HWND box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(wait_until([&] { return TextOf(FocusOf(thread_->Id())) == kAllButtons[focused]; }))
            << "focus on " << e2e::utf8(TextOf(FocusOf(thread_->Id())));
        thread_.reset();
    }
}

TEST_F(ExceptionBox, TabAndShiftTabMoveThroughTheButtonsInTheirOrder) {
    Prepare({.settings = kAllVisible});
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    const auto focus = [&] { return TextOf(FocusOf(thread_->Id())); };
    // The starting point has to be settled before the first Tab; a key sent before the focus has
    // arrived would put every later step out by one.
    ASSERT_TRUE(wait_until([&] { return focus() == L"send bug report"; }));
    // Seven presses for seven buttons: i runs from 1 to 7, and 7 % 7 is 0, so the last Tab must
    // wrap from close back to send.
    for (size_t i = 1; i <= kAllButtons.size(); ++i) {
        PressKeys(box, {VK_TAB});
        const auto& expected = kAllButtons[i % kAllButtons.size()];
        EXPECT_TRUE(wait_until([&] { return focus() == expected; })) << "Tab to " << e2e::utf8(expected);
    }
    // Begins on send, so the first Shift+Tab must wrap to index 6, close, and the last ends on 0.
    // The condition compares before it decrements, which keeps the unsigned i from running below
    // zero inside the loop.
    for (size_t i = kAllButtons.size(); i-- > 0;) {
        PressKeys(box, {VK_SHIFT, VK_TAB});
        EXPECT_TRUE(wait_until([&] { return focus() == kAllButtons[i]; })) << "Shift+Tab to " << e2e::utf8(kAllButtons[i]);
    }
}

// Enter presses the default button, which moves with the focus.
TEST_F(ExceptionBox, EnterPressesTheDefaultButton) {
    Prepare();
    std::atomic<int> sends = 0;
    std::atomic<HWND> owner = nullptr;
    // Runs on the box's thread. The owner is stored before the count goes up, so once the test
    // sees sends at 1 the owner is there to be read.
    request_->onSend = [&](HWND box) {
        owner = box;
        ++sends;
    };
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    PressKeys(box, {VK_RETURN});
    ASSERT_TRUE(wait_until([&] { return sends == 1; })) << "send bug report is the default";
    EXPECT_EQ(owner.load(), box) << "the box owns what the send runs";
    EXPECT_TRUE(thread_->Running()) << "the box stays open";

    // Save and print are hidden here, so two Tabs lead from send over show to continue.
    PressKeys(box, {VK_TAB});
    PressKeys(box, {VK_TAB});
    ASSERT_TRUE(wait_until([&] { return TextOf(FocusOf(thread_->Id())) == L"continue application"; }));
    PressKeys(box, {VK_RETURN});
    EXPECT_EQ(thread_->Result(), BoxChoice::Continue);
    // Still one send: the second Enter went to the focused button and not to the one that was the
    // default when the box opened.
    EXPECT_EQ(sends, 1);
}

TEST_F(ExceptionBox, ApplicationButtonsReturnTheirChoice) {
    const std::pair<std::wstring, BoxChoice> cases[] = {{L"continue application", BoxChoice::Continue},
                                                        {L"restart application", BoxChoice::Restart},
                                                        {L"close application", BoxChoice::Close}};
    for (const auto& [caption, choice] : cases) {
        SCOPED_TRACE(e2e::utf8(caption));
        Prepare();
        const HWND box = OpenBox();
        ASSERT_NE(box, nullptr);
        ClickOn(ChildWithText(box, caption));
        EXPECT_EQ(thread_->Result(), choice);
        // The handle was valid before the click, so this shows the window destroyed, not merely
        // hidden, by the time the caller has its choice.
        EXPECT_FALSE(::IsWindow(box)) << "the box is gone when the call returns";
        thread_.reset();
    }
}

TEST_F(ExceptionBox, ReportButtonsRunTheirActionsAndTheBoxStays) {
    Prepare({.settings = kAllVisible});
    std::vector<std::wstring> ran;
    std::mutex lock;
    // Makes a callback that records its name. The name is captured by value, because the parameter
    // is gone once note returns; the list and its lock are shared by reference and must outlive
    // the clicks.
    const auto note = [&](const wchar_t* what) {
        return [&, what](HWND) {
            std::lock_guard hold(lock);
            ran.push_back(what);
        };
    };
    request_->onSend = note(L"send");
    request_->onSave = note(L"save");
    request_->onPrint = note(L"print");
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    // The clicks go in another order than the buttons stand in, so a button wired to its
    // neighbour's action shows up in the recorded list.
    for (const auto* caption : {L"print bug report", L"save bug report", L"send bug report"}) {
        ClickOn(ChildWithText(box, caption));
    }
    // The list grows on the box's thread, so even reading its size needs the lock. Only when all
    // three have run is the order compared.
    EXPECT_TRUE(wait_until([&] {
        std::lock_guard hold(lock);
        return ran.size() == 3;
    }));
    {
        std::lock_guard hold(lock);
        EXPECT_EQ(ran, (std::vector<std::wstring>{L"print", L"save", L"send"}));
    }
    EXPECT_TRUE(thread_->Running());
    EXPECT_TRUE(::IsWindowVisible(box));
}

// The send assistant runs a message loop of its own; a press meanwhile starts nothing.
TEST_F(ExceptionBox, AReportActionIsNotStartedAgainWhileItRuns) {
    Prepare();
    std::atomic<int> sends = 0;
    // A handshake between the threads: inside tells the test that the action is running, release
    // lets the test end it.
    std::atomic<bool> inside = false, release = false;
    request_->onSend = [&](HWND) {
        ++sends;
        inside = true;
        // Dispatching messages here is the point of the test. Without it the second click would
        // wait in the queue until the action had ended, and the box would never meet a press
        // during a running action.
        while (!release) {
            MSG m;
            while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
            ::Sleep(5);
        }
        inside = false;
    };
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    const HWND send = ChildWithText(box, L"send bug report");
    ClickOn(send);
    ASSERT_TRUE(wait_until([&] { return inside.load(); }));
    // This click is to be swallowed. An event that must not happen cannot be waited for, so the
    // pause gives the box time to dispatch the click before the action is released.
    ClickOn(send);
    ::Sleep(150);
    release = true;
    EXPECT_TRUE(wait_until([&] { return !inside; }));
    EXPECT_EQ(sends, 1);
    // With inside false the action dispatches no more messages, so this click reaches the box's
    // own loop, after the first action has returned.
    ClickOn(send);
    EXPECT_TRUE(wait_until([&] { return sends == 2; })) << "once it has ended, a press runs it again";
}

TEST_F(ExceptionBox, AReportActionThatFailsLeavesTheBoxWorking) {
    Prepare();
    // The exception is thrown on the box's thread, inside the handling of a key press. The box has
    // to stop it there; Escape returning Continue afterwards shows that its loop still runs.
    request_->onSend = [](HWND) { throw std::runtime_error("the mail library is gone"); };
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    PressKeys(box, {VK_RETURN});
    ::Sleep(100);
    EXPECT_TRUE(thread_->Running());
    PressKeys(box, {VK_ESCAPE});
    EXPECT_EQ(thread_->Result(), BoxChoice::Continue);
}

// The test assigns no callbacks, so a press on a report button finds nothing to run and must
// neither end the box nor disturb it.
TEST_F(ExceptionBox, ReportButtonsWithoutActionsDoNothing) {
    Prepare({.settings = kAllVisible});
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    for (const auto* caption : {L"send bug report", L"save bug report", L"print bug report"})
        ClickOn(ChildWithText(box, caption));
    ::Sleep(200);
    EXPECT_TRUE(thread_->Running());
    // A wait of 0 ms only looks. The handle must be the first one, so a box that had closed and
    // opened again would fail.
    EXPECT_EQ(thread_->WaitForWindow(kBoxClass, 0ms), box) << "the same box, still showing";
}

// Escape, Alt+F4 and the close box: continue, or close when the program cannot continue.
TEST_F(ExceptionBox, EscapeAltF4AndTheCloseBoxContinueOrCloseWhenItCannot) {
    using Way = std::function<void(HWND)>;
    // Each way to dismiss the box is a function taking its window, so one check serves all three.
    // With the two values of canContinue that makes six boxes.
    const std::pair<const char*, Way> ways[] = {
        {"Escape", [](HWND box) { PressKeys(box, {VK_ESCAPE}); }},
        {"Alt+F4", [](HWND box) { PressKeys(box, {VK_MENU, VK_F4}); }},
        // Without a window manager no frame is drawn to click; the close box's own road is this system command.
        {"close box", [](HWND box) { ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const bool canContinue : {true, false}) {
        for (const auto& [name, way] : ways) {
            SCOPED_TRACE(testing::Message() << name << (canContinue ? "" : ", cannot continue"));
            Prepare({.settings = {}, .canContinue = canContinue, .plan = CrashPlan()});
            const HWND box = OpenBox();
            ASSERT_NE(box, nullptr);
            way(box);
            EXPECT_EQ(thread_->Result(), canContinue ? BoxChoice::Continue : BoxChoice::Close);
            thread_.reset();
        }
    }
}

// The last chance: "continue application" is disabled and shows CRICANTCONTINUE.
TEST_F(ExceptionBox, WhenTheProgramCannotContinueContinueIsDisabledWithItsOwnGlyph) {
    // FocusedBtn 4 names continue, the very button that canContinue disables, so the setting
    // cannot be followed and the focus has to fall to send.
    Prepare({.settings = {Number("FocusedBtn", 4)}, .canContinue = false, .plan = CrashPlan()});
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    const HWND cont = ChildWithText(box, L"continue application");
    ASSERT_NE(cont, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(cont));
    EXPECT_TRUE(wait_until([&] { return TextOf(FocusOf(thread_->Id())) == L"send bug report"; }))
        << "a disabled button is no default: the first enabled one is";

    // The glyph is recognised by counting pixels near its colour. A full disc 14 pixels across
    // covers about 154 pixels, so asking for more than 60 leaves room for what is drawn over it;
    // the wrong glyph's colour must be absent altogether.
    const e2e::image face = e2e::capture_settled(cont);
    EXPECT_GT(e2e::count_of(face, NearColour(0xE01010)), 60) << "CRICANTCONTINUE's red";
    EXPECT_EQ(e2e::count_of(face, NearColour(0x20A020)), 0) << "not CRICONTINUE's green";
    const e2e::image restart = e2e::capture_settled(ChildWithText(box, L"restart application"));
    EXPECT_GT(e2e::count_of(restart, NearColour(0xE0A000)), 60) << "the other buttons keep their glyphs";

    // Windows gives a disabled window no mouse input, so this click must not end the box; the
    // click on restart then shows that the box still answers.
    ClickOn(cont);
    ::Sleep(100);
    EXPECT_TRUE(thread_->Running()) << "a disabled continue does nothing";
    ClickOn(ChildWithText(box, L"restart application"));
    EXPECT_EQ(thread_->Result(), BoxChoice::Restart);
}

TEST_F(ExceptionBox, TheIconStandsTopLeftAndEachButtonShowsItsGlyph) {
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    const e2e::image face = e2e::capture_client_settled(box);
    // Gives no value when the colour is not found, so the assertion must come before icon is read.
    const auto icon = e2e::bounds_of(face, NearColour(0xD02020));
    ASSERT_TRUE(icon.has_value()) << "CRIBIG";
    EXPECT_EQ(icon->right - icon->left, 30) << "32 pixels wide, its disc a pixel inside";
    EXPECT_LT(icon->left, 16);
    EXPECT_LT(icon->top, 16);
    const std::pair<const wchar_t*, std::uint32_t> glyphs[] = {{L"send bug report", 0x2060C0},
                                                               {L"show bug report", 0x7030A0},
                                                               {L"continue application", 0x20A020},
                                                               {L"restart application", 0xE0A000},
                                                               {L"close application", 0xB02090}};
    // Every button has a colour of its own, so a glyph on the wrong button fails. Positions are
    // counted from the button's left edge, and a 16-pixel glyph with a pixel free on each side
    // leaves a disc of 14.
    for (const auto& [caption, colour] : glyphs) {
        const e2e::image button = e2e::capture_settled(ChildWithText(box, caption));
        const auto disc = e2e::bounds_of(button, NearColour(colour));
        ASSERT_TRUE(disc.has_value()) << e2e::utf8(caption);
        EXPECT_LT(disc->left, 12) << "the glyph leads the caption";
        EXPECT_EQ(disc->right - disc->left, 14) << "a 16-pixel glyph";
    }
}

// The program's main window has the foreground when the exception arrives.
TEST_F(ExceptionBox, TakesTheForegroundFromAnotherThreadsWindow) {
    OtherThreadWindow main;
    // A precondition, hence an assertion: if this window did not have the foreground, the box
    // would have nothing to take it from and the test would prove nothing.
    ASSERT_TRUE(e2e::bring_to_front(main.Handle()));
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(wait_until([&] { return ::GetForegroundWindow() == box; }));
    // Checked apart from the foreground, since the keyboard focus belongs to a thread's input
    // state: the box can be in front before its button has the focus.
    EXPECT_TRUE(wait_until([&] { return TextOf(FocusOf(thread_->Id())) == L"send bug report"; }));
    PressKeys(box, {VK_ESCAPE});
    EXPECT_EQ(thread_->Result(), BoxChoice::Continue);
}

// A WM_QUIT for the thread cancels the box, and is posted again for the loops further out.
TEST_F(ExceptionBox, AQuitMessageCancelsTheBoxAndIsPassedOn) {
    // The program cannot continue, so a cancelled box has to answer Close, as it does for Escape.
    Prepare({.settings = {}, .canContinue = false, .plan = CrashPlan()});
    std::atomic<bool> quitAgain = false;
    // Takes the place of OpenBox because the test must look into the message queue after the box
    // has returned, and only the box's own thread can read that queue. The exit code 7 must come
    // through unchanged; a quit that the box kept to itself leaves quitAgain false.
    thread_ = std::make_unique<BoxThread>([&] {
        const BoxChoice choice = RunExceptionBox(*request_);
        MSG m;
        quitAgain = ::PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && m.wParam == 7;
        return choice;
    });
    // The window must exist before the quit is posted: PostThreadMessageW fails for a thread that
    // has no message queue yet.
    ASSERT_NE(thread_->WaitForWindow(kBoxClass), nullptr);
    ::PostThreadMessageW(thread_->Id(), WM_QUIT, 7, 0);
    EXPECT_EQ(thread_->Result(), BoxChoice::Close);
    EXPECT_TRUE(quitAgain);
}

TEST_F(ExceptionBox, CtrlCCopiesTheExceptionsMessage) {
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    PressKeys(box, {VK_CONTROL, 'C'});
    // The text copied is the exception's own message, not the sentence shown in the box.
    EXPECT_TRUE(wait_until([&] { return e2e::clipboard_text() == L"Failed to set data for 'Scancode Map'"; }))
        << e2e::utf8(e2e::clipboard_text());
    EXPECT_TRUE(thread_->Running());
}

TEST_F(ExceptionBox, Screenshot) {
    // Moves the pointer to the screen's corner, away from the centred box, so that it does not
    // rest on a button in the picture.
    e2e::move_pointer({0, 0});
    const HWND box = OpenBox();
    ASSERT_NE(box, nullptr);
    SaveScreenshot(box, L"crashrep-box.png");
    thread_.reset();
    Prepare({.settings = {Flag("UglyBtns", true)}, .canContinue = false, .plan = CrashPlan()});
    const HWND ugly = OpenBox();
    ASSERT_NE(ugly, nullptr);
    SaveScreenshot(ugly, L"crashrep-box-raised-cannot-continue.png");
}

}  // namespace
}  // namespace crashrep::test
