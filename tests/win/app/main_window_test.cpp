// The window as its resource makes it: creation order, fields, labels, layout and scaling.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "ui/screen.h"
#include "runtime/exceptions.h"
#include "ui/form_reader.h"
#include "ui/scaling.h"
#include "formstream/component_stream.h"

namespace tarnwick::test {
namespace {

// The probe calls back just before the first key open, which happens inside CreateForm, so the
// window can be inspected midway through its creation. The checks on atRead describe that moment,
// the later ones the finished form.
TEST_F(KeyboardLayoutTest, CreateFormReadsTheStateBeforeTheWindowIsShown) {
    PutMap(REG_BINARY, kCapsLockOffMap);
    ASSERT_EQ(ui::Application->MainForm(), nullptr);
    // What the world looks like when FormCreate's state display opens the key.
    struct AtFirstRead { bool seen = false, mainFormYet = false, visible = false, hasWindow = false; } atRead;
    RegistryProbe probe;
    probe.Before("RegOpenKeyExW", [&](const RegistryCall&) {
        // Later opens, such as further access masks or another state display, must not overwrite
        // the first observation.
        if (atRead.seen) return;
        // The global is dereferenced while CreateForm is still running, so CreateForm has to
        // assign it before the create handler is called.
        atRead = {true, ui::Application->MainForm() != nullptr, ::IsWindowVisible(ftarnwick->Handle()) != FALSE,
                  ::IsWindow(ftarnwick->Handle()) != FALSE};
    });
    ui::Application->CreateForm(ftarnwick);
    ASSERT_TRUE(atRead.seen);
    EXPECT_TRUE(atRead.hasWindow) << "the window exists when FormCreate runs";
    EXPECT_FALSE(atRead.visible) << "but is hidden";
    EXPECT_FALSE(atRead.mainFormYet) << "and not yet the main form";
    ASSERT_NE(ftarnwick, nullptr);
    EXPECT_EQ(ui::Application->MainForm(), ftarnwick);
    EXPECT_FALSE(::IsWindowVisible(ftarnwick->Handle()));
    EXPECT_EQ(ftarnwick->status->Caption(), L"Caps Lock Is Currently DISABLED");
    EXPECT_EQ(ftarnwick->tarnwick_toggle_btn->Caption(), L"Click Here To ENABLE Caps Lock");
    EXPECT_EQ(ftarnwick->RemapActive, 1);
    // The three-iterator form compares just as many bytes as the constant holds, so ScancodeMap
    // must be at least that long; bytes beyond are not looked at.
    EXPECT_TRUE(std::equal(kCapsLockOffMap.begin(), kCapsLockOffMap.end(), ftarnwick->ScancodeMap.begin()));
    // Taskbar mode: an unowned window with its own taskbar button and the application's icon.
    EXPECT_EQ(::GetWindow(ftarnwick->Handle(), GW_OWNER), nullptr);
    EXPECT_TRUE(::GetWindowLongPtrW(ftarnwick->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_TRUE(::GetWindowLongPtrW(ui::Application->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(::GetWindowLongPtrW(ui::Application->Handle(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    ASSERT_NE(ui::Application->Icon(), nullptr);
    // The big icon the window reports must be the very handle the application holds, not a copy of
    // it.
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(ftarnwick->Handle(), WM_GETICON, ICON_BIG, 0)),
              ui::Application->Icon());
    wchar_t caption[64] = {};
    ::GetWindowTextW(ui::Application->Handle(), caption, 64);
    EXPECT_STREQ(caption, L"");
    // This form was made by the application and no unique_ptr holds it. Destroying it here also
    // lets a later test start without a main form, as the first assertion requires.
    ui::Application->DestroyForms();
}

TEST(MainWindow, AFailingCreateHandlerIsReportedAndTheWindowGoesOn) {
    auto w = std::make_unique<Tftarnwick>(nullptr);
    w->LoadFromResource(Tftarnwick::Published().Info());
    // Assigned after loading, so it takes the place of the handler bound from the resource, and
    // before DoCreate, which calls it.
    w->OnCreate = [&](ui::TObject*) {
        w->status->SetCaption(L"set before the failure");
        throw std::bad_alloc();
    };
    // The last exception text is shared between tests; a message left from an earlier one could
    // otherwise satisfy the check below.
    AppEnvironment::LastException().clear();
    // The bad_alloc must be caught inside DoCreate and passed to the application, which records it
    // as "Out of memory". The caption set before the throw is not rolled back.
    EXPECT_NO_THROW(w->DoCreate());
    EXPECT_EQ(AppEnvironment::LastException(), L"Out of memory");
    EXPECT_EQ(w->status->Caption(), L"set before the failure") << "what the handler did stays done";
    EXPECT_TRUE(::IsWindow(w->Handle()));
}

// Checks values that come from the form resource alone, through both the window's own styles and
// the control objects, so an edit to the resource shows up here.
TEST(MainWindow, WindowSettingsFromTheResource) {
    auto w = LoadMainWindow();
    wchar_t caption[64] = {};
    ::GetWindowTextW(w->Handle(), caption, 64);
    EXPECT_STREQ(caption, L"Tarnwick v1.1 Freeware");
    const LONG_PTR style = ::GetWindowLongPtrW(w->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME) << "the border does not size";
    EXPECT_EQ(w->Label1->Caption(), L"You will need to reboot for changes to take effect.");
    EXPECT_EQ(w->Label16->Caption(), L"https://tarnwick.example/");
    EXPECT_EQ(w->Label16->Font().Color(), ui::clBlue);
    EXPECT_EQ(w->Label16->Font().Style(), ui::fsUnderline);
    EXPECT_EQ(w->Label16->Cursor(), ui::crHandPoint);
    EXPECT_EQ(w->status->Alignment(), ui::TAlignment::taCenter);
    EXPECT_EQ(w->Exit1->Caption(), L"E&xit");
    EXPECT_EQ(w->File1->Caption(), L"&File");
    EXPECT_EQ(w->MainMenu1->Items().size(), 1u);
    // The menu must be attached to the window, not just created: both handles have to be the same
    // one.
    EXPECT_EQ(::GetMenu(w->Handle()), w->MainMenu1->Handle());
    EXPECT_EQ(w->Exit1->ShortCut(), 0);
    // Auto-sized labels take their text's size.
    {
        win32::unique_window_dc dc(w->Handle());
        // The text has to be measured in the label's own font, or the extent would not match the
        // auto-sized bounds. Being declared after dc, this object is destroyed before it.
        win32::select_object font_in(dc.get(), w->Label1->Font().Handle());
        SIZE text{};
        ::GetTextExtentPoint32W(dc.get(), w->Label1->Caption().c_str(), static_cast<int>(w->Label1->Caption().size()), &text);
        EXPECT_EQ(w->Label1->Width(), text.cx);
        EXPECT_EQ(w->Label1->Height(), text.cy);
    }
    EXPECT_FALSE(::GetWindowLongPtrW(w->tarnwick_toggle_btn->Handle(), GWL_STYLE) & WS_TABSTOP);
}

// Setting an equal caption must leave the update region empty, which keeps repeated state displays
// free of flicker. The test empties the region, sets the same text, then sets a different one.
TEST(MainWindow, CaptionSetterRepaintsOnlyOnAChange) {
    auto w = LoadMainWindow();
    ::ShowWindow(w->Handle(), SW_SHOWNOACTIVATE);
    // The paints caused by showing the window are dealt with first, so that they are not mistaken
    // for the effect of a caption.
    Pump();
    struct Case { ui::TControl* control; HWND window; };
    // The status label has no window of its own and is painted by the form, so its invalidation
    // shows in the form's update region. The button is a window and is checked on its own handle.
    const Case cases[] = {{w->status, w->Handle()}, {w->tarnwick_toggle_btn, w->tarnwick_toggle_btn->Handle()}};
    for (const auto& c : cases) {
        const std::wstring text = c.control->Caption();
        ::ValidateRect(c.window, nullptr);
        c.control->SetCaption(text);
        EXPECT_FALSE(HasUpdateRegion(c.window)) << "equal text";
        c.control->SetCaption(text + L"!");
        EXPECT_TRUE(HasUpdateRegion(c.window)) << "new text";
        // Puts the original text back, so the appended mark does not remain on the control.
        c.control->SetCaption(text);
    }
    // Case counts: "Disable" and "DISABLE" differ.
    ::ValidateRect(w->tarnwick_toggle_btn->Handle(), nullptr);
    w->tarnwick_toggle_btn->SetCaption(L"Click Here To Disable Caps Lock");
    w->tarnwick_toggle_btn->SetCaption(L"Click Here To DISABLE Caps Lock");
    EXPECT_TRUE(HasUpdateRegion(w->tarnwick_toggle_btn->Handle()));
}

// Where a mouse message lands. CaptureLost is not a place: it makes the test send
// WM_CAPTURECHANGED, which carries no coordinates.
enum class At { Link, Elsewhere, CaptureLost };

// One mouse sequence, sent in the order listed, and the number of OnClick calls it must cause in
// total.
struct LabelClickCase {
    const char* name;
    std::vector<std::pair<UINT, At>> messages;
    int clicks;
};

// A click needs a left press and a left release that both fall on the link. In the double-click
// row the second press arrives as WM_LBUTTONDBLCLK and starts no new click, so four messages give
// one call. In the capture row the first press is on the link, but losing the capture must cancel
// it; the second press is elsewhere, so the release on the link counts for nothing.
const LabelClickCase kLabelClicks[] = {
    {"press_and_release_on_it", {{WM_LBUTTONDOWN, At::Link}, {WM_LBUTTONUP, At::Link}}, 1},
    {"released_elsewhere", {{WM_LBUTTONDOWN, At::Link}, {WM_MOUSEMOVE, At::Elsewhere}, {WM_LBUTTONUP, At::Elsewhere}}, 0},
    {"pressed_elsewhere", {{WM_LBUTTONDOWN, At::Elsewhere}, {WM_MOUSEMOVE, At::Link}, {WM_LBUTTONUP, At::Link}}, 0},
    {"double_click_opens_once",
     {{WM_LBUTTONDOWN, At::Link}, {WM_LBUTTONUP, At::Link}, {WM_LBUTTONDBLCLK, At::Link}, {WM_LBUTTONUP, At::Link}}, 1},
    {"capture_lost_then_released_on_it",
     {{WM_LBUTTONDOWN, At::Link}, {WM_CAPTURECHANGED, At::CaptureLost}, {WM_LBUTTONDOWN, At::Elsewhere},
      {WM_LBUTTONUP, At::Link}}, 0},
    {"right_button", {{WM_RBUTTONDOWN, At::Link}, {WM_RBUTTONUP, At::Link}}, 0},
    {"middle_button", {{WM_MBUTTONDOWN, At::Link}, {WM_MBUTTONUP, At::Link}}, 0},
};

class LabelClickTest : public ::testing::TestWithParam<LabelClickCase> {};

// The label has no window, so the messages go to the form in client coordinates and the form has
// to work out which label they concern.
TEST_P(LabelClickTest, ClickRule) {
    auto w = LoadMainWindow();
    const RECT link = w->Label16->BoundsRect();
    const POINT on{(link.left + link.right) / 2, (link.top + link.bottom) / 2};
    // At the design layout the link starts at 162 and the status line ends at 140, so this point
    // lies at 154, inside neither. A taller status line or a link moved upwards could break that.
    const POINT elsewhere{on.x, link.top - 8};  // between the status line and the link
    int clicks = 0;
    // Replaces the handler the resource bound, so a click here does nothing but count.
    w->Label16->OnClick = [&](ui::TObject* sender) {
        EXPECT_EQ(sender, w->Label16);
        ++clicks;
    };
    for (const auto& [msg, at] : GetParam().messages) {
        if (at == At::CaptureLost) {  // another window took the pointer
            ::SendMessageW(w->Handle(), WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(::GetDesktopWindow()));
            // The capture message has been sent already; the position code below does not apply to
            // it.
            continue;
        }
        const POINT p = at == At::Link ? on : elsewhere;
        ::SendMessageW(w->Handle(), msg, msg == WM_LBUTTONUP || msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The case name becomes the test's suffix, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, LabelClickTest, ::testing::ValuesIn(kLabelClicks),
                         [](const auto& info) { return std::string(info.param.name); });

// The form resource with its stored text height replaced.
std::vector<std::uint8_t> FormWithTextHeight(int textHeight) {
    // The resource is parsed, changed and written out again, so the loader receives a well-formed
    // stream that differs in this one value. A form without the property would come back
    // unchanged.
    auto tree = formstream::ReadStream(ui::FindFormResource("Tftarnwick"));
    for (auto& p : tree.properties)
        if (p.name == "TextHeight") p.value = formstream::Value::Int(textHeight);
    return formstream::WriteStream(tree);
}

// Changes the screen's resolution for one scope. The destructor puts the old value back even when
// an ASSERT leaves the test early, so later layout tests are not affected.
struct ScreenResolution {
    // The member initialiser runs before the body, so the old value is saved before it is
    // overwritten.
    explicit ScreenResolution(int ppi) : saved(ui::Screen->PixelsPerInch) { ui::Screen->PixelsPerInch = ppi; }
    ~ScreenResolution() { ui::Screen->PixelsPerInch = saved; }
    int saved;
};

// Measures the text height on the running machine, because the installed font can give a different
// result from the one stored at design time.
int MeasuredTextHeight(int fontHeight) {
    ui::TFont f;
    f.SetHeight(fontHeight);
    return ui::TextHeightOf(f);
}

// A client rectangle starts at 0,0, so right and bottom can be read as width and height.
RECT ClientOf(HWND w) {
    RECT r{};
    ::GetClientRect(w, &r);
    return r;
}

// Loads without DoCreate, so layout is tested without the create handler or the registry.
TEST(MainWindowLayout, AtTheDesignMetricsNothingMoves) {
    // The design's text height is 13; this machine's Tahoma may measure otherwise,
    // so the stream is given what this machine measures, which must mean "no scaling".
    auto w = std::make_unique<Tftarnwick>(nullptr);
    w->LoadFromStream(Tftarnwick::Published().Info(), FormWithTextHeight(MeasuredTextHeight(-11)));
    const RECT client = ClientOf(w->Handle());
    EXPECT_EQ(client.right, 291);
    EXPECT_EQ(client.bottom, 192);
    // A RECT holds edges, not sizes: left 10 plus width 272 gives 282, and top 127 plus height 13
    // gives 140.
    EXPECT_EQ(w->status->BoundsRect(), (RECT{10, 127, 282, 140}));
    EXPECT_EQ(w->tarnwick_toggle_btn->BoundsRect(), (RECT{20, 40, 270, 105}));
    // Compares the real window with the bounds the control reports. GetWindowRect answers in
    // screen coordinates, so both corners are mapped into the form's client area first.
    RECT button{};
    ::GetWindowRect(w->tarnwick_toggle_btn->Handle(), &button);
    ::MapWindowPoints(nullptr, w->Handle(), reinterpret_cast<POINT*>(&button), 2);
    EXPECT_EQ(button, (RECT{20, 40, 270, 105}));
    EXPECT_EQ(w->Label1->Left(), 24);
    EXPECT_EQ(w->Label1->Top(), 8);
    EXPECT_EQ(w->Label16->Left(), 55);
    EXPECT_EQ(w->Label16->Top(), 162);
    EXPECT_EQ(w->Label16->Font().Height(), -16);
    EXPECT_EQ(w->tarnwick_toggle_btn->Font().Height(), -16);
}

// Growth follows the ratio of the measured text height to the stored 13, not the ratio of
// resolutions. If m were 17, the client width would become 291 * 17 / 13, about 381, whereas
// 120/96 would give about 364.
TEST(MainWindowLayout, AtAHigherResolutionEverythingGrowsByTheMeasuredTextHeight) {
    ScreenResolution screen(120);
    // The form's own font does follow the resolution: -11 * 120 / 96 is -13.75 before rounding.
    const int fontHeight = ui::MulDivRound(-11, 120, 96);
    const int m = MeasuredTextHeight(fontHeight);
    // With a measured height of 13 the ratio would be 1, and the checks below would pass even if
    // nothing were scaled.
    ASSERT_NE(m, 13);
    auto w = std::make_unique<Tftarnwick>(nullptr);
    w->LoadFromStream(Tftarnwick::Published().Info(), FormWithTextHeight(13));
    EXPECT_EQ(w->Font().Height(), fontHeight);
    const RECT client = ClientOf(w->Handle());
    EXPECT_EQ(client.right, ui::MulDivRound(291, m, 13));
    EXPECT_EQ(client.bottom, ui::MulDivRound(192, m, 13));
    const auto bounds = [](const ui::TControl* c) { return ui::Bounds{c->Left(), c->Top(), c->Width(), c->Height()}; };
    EXPECT_EQ(bounds(w->status), ui::ScaleBounds({10, 127, 272, 13}, m, 13));
    // These are left, top, width and height, unlike the edges in the previous test: 250 by 65 is
    // the same button as 20..270 by 40..105.
    EXPECT_EQ(bounds(w->tarnwick_toggle_btn), ui::ScaleBounds({20, 40, 250, 65}, m, 13));
    EXPECT_EQ(w->Label16->Left(), ui::MulDivRound(55, m, 13));
    // The link and the button have fonts of their own, so their expected height comes from the
    // stored -16, the resolution and the text ratio together. The status line shares the form's
    // font and must simply match it.
    EXPECT_EQ(w->Label16->Font().Height(), ui::ScaleFontHeight(-16, 120, m, 13));
    EXPECT_EQ(w->tarnwick_toggle_btn->Font().Height(), ui::ScaleFontHeight(-16, 120, m, 13));
    EXPECT_EQ(w->status->Font().Height(), fontHeight) << "the window's own font is not scaled twice";
}

// A form class whose published name has no matching resource, so creating it fails at the lookup.
class MissingForm : public ui::TForm {
public:
    using ui::TForm::TForm;
    static const ui::Published<MissingForm>& Published() {
        // A function-local static is built on the first call and lives to the end of the program,
        // so the returned reference stays valid.
        static const ui::Published<MissingForm> table("TMissingForm");
        return table;
    }
};

TEST(MainWindow, AMissingFormResourceRaisesResNotFound) {
    MissingForm* ref = nullptr;
    try {
        ui::Application->CreateForm(ref);
        // Reached only if CreateForm returns normally; without it a missing exception would go
        // unnoticed.
        FAIL();
    } catch (const runtime::EResNotFound& e) {
        EXPECT_EQ(e.Message(), L"Resource TMissingForm not found");
    }
    // CreateForm sets the caller's variable before the create handler runs, so after a failure it
    // must not be left pointing at a destroyed form.
    EXPECT_EQ(ref, nullptr);
}

// One way to damage the parsed form, and a piece of text the resulting error must contain so that
// the reader can tell what was wrong.
struct BadStreamCase {
    const char* name;
    std::function<void(formstream::Component&)> spoil;
    const wchar_t* messagePart;
};

// The edits go by position: the first child's first property has to be Left, and the second
// child's last property has to be an event handler. Reordering the resource can make a row test
// something else.
const BadStreamCase kBadStreams[] = {
    {"unknown_class", [](auto& t) { t.children[0].className = "TButton"; }, L"Class TButton not found"},
    {"unknown_property", [](auto& t) { t.children[0].properties.push_back({"Colour", formstream::Value::Int(1)}); },
     L"Property Colour does not exist"},
    {"unknown_handler", [](auto& t) { t.children[1].properties.back().value = formstream::Value::Ident("Nowhere"); },
     L"Nowhere"},
    {"wrong_value_type", [](auto& t) { t.children[0].properties[0].value = formstream::Value::Str("ten"); },
     L"Left"},
    {"other_root_class", [](auto& t) { t.className = "TOtherForm"; }, L"TOtherForm"},
};

class BadStreamTest : public ::testing::TestWithParam<BadStreamCase> {};

TEST_P(BadStreamTest, IsRejectedWithAClearError) {
    auto tree = formstream::ReadStream(ui::FindFormResource("Tftarnwick"));
    // The damage is done to the tree and then written out, so the bytes themselves are well formed
    // and the rejection must come from the loader's checks of names, types and classes.
    GetParam().spoil(tree);
    auto w = std::make_unique<Tftarnwick>(nullptr);
    try {
        w->LoadFromStream(Tftarnwick::Published().Info(), formstream::WriteStream(tree));
        // Reports a stream that loaded without complaint. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << "accepted";
    } catch (const runtime::EReadError& e) {
        EXPECT_NE(e.Message().find(GetParam().messagePart), std::wstring::npos) << e.Message().c_str();
    }
}

TEST(BadStream, TruncatedBytesAreRejected) {
    const auto resource = ui::FindFormResource("Tftarnwick");
    // Half of the bytes keeps a valid beginning, so reading starts normally and runs out of data
    // partway.
    std::vector<std::uint8_t> cut(resource.begin(), resource.begin() + resource.size() / 2);
    auto w = std::make_unique<Tftarnwick>(nullptr);
    EXPECT_THROW(w->LoadFromStream(Tftarnwick::Published().Info(), cut), runtime::EReadError);
}

INSTANTIATE_TEST_SUITE_P(Spoiled, BadStreamTest, ::testing::ValuesIn(kBadStreams),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick::test
