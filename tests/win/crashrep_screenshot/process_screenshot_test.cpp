// The screenshot of the process's windows: its rectangle, what stays of our
// windows, the white for everything else, the windows it leaves out, the cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "test_windows.h"

namespace crashrep::test {
namespace {

// None of these is white, so a window's pixels can be told from the background and from whatever
// was whitened.
constexpr Rgb kRed = 0xC03020, kBlue = 0x2060C0, kGreen = 0x10A010, kYellow = 0xE0C040;
// Nothing of the test runs on a thread with this id.
constexpr DWORD kNoThread = 0;

using unique_region = win32::unique_handle<HRGN, win32::detail::delete_gdi>;

// Moves a rectangle into the picture's coordinates and keeps its size: {260, 150, 360, 270}
// relative to {100, 100, 360, 270} is {160, 50, 260, 170}.
RECT Relative(const RECT& r, const RECT& to) {
    return {r.left - to.left, r.top - to.top, r.right - to.left, r.bottom - to.top};
}

// GoogleTest makes a new fixture for each test, and windows_ goes with it, so a test starts
// without colour windows left from the one before. The cursor is parked first because a visible
// cursor over a window would be drawn into the picture.
class ProcessScreenshot : public ::testing::Test {
protected:
    void SetUp() override { ParkCursor(); }

    // Each call puts its window above the earlier ones and returns only after the screen shows it
    // or the wait has run out, so a screenshot taken next does not race with painting.
    ColourWindow& Shown(const RECT& place, Rgb colour) {
        windows_.push_back(std::make_unique<ColourWindow>(place, colour));
        windows_.back()->Show();
        // Only the part on the screen can be waited for; outside it no pixel would ever take the
        // colour.
        const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        RECT onScreen{};
        ::IntersectRect(&onScreen, &place, &screen);
        // An EXPECT, because ASSERT works only in functions that return void.
        EXPECT_TRUE(WaitUntilScreenShows(onScreen, colour)) << "the test window never showed";
        return *windows_.back();
    }

    // Held by pointer, so references returned by Shown stay valid when the vector grows.
    std::vector<std::unique_ptr<ColourWindow>> windows_;
};

struct SceneCase {
    const char* name;
    std::vector<Fill> windows;  // screen places, bottom first
    RECT expectedBox;           // screen coordinates
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface because ProcessScreenshot is already a Test;
// TestWithParam would bring in a second Test base.
class ProcessScreenshotScene : public ProcessScreenshot, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(ProcessScreenshotScene, HoldsOurWindowsAndWhiteBetweenThem) {
    const SceneCase& scene = GetParam();
    std::vector<Fill> expected;
    // The order matters twice: Shown stacks later windows on top and Painted lets later fills win.
    // In the overlapping scene both make x 200 to 250, y 150 to 200 blue.
    for (const Fill& w : scene.windows) {
        Shown(w.part, w.colour);
        RECT onScreen{};
        ::IntersectRect(&onScreen, &w.part, &scene.expectedBox);
        // The window is cut to the expected box before it is moved. For partly_off_screen {-50,
        // 700, 150, 850} becomes {0, 700, 150, 768}, then {0, 0, 150, 68}.
        expected.push_back({Relative(onScreen, scene.expectedBox), w.colour});
    }
    const std::optional<Screenshot> shot = TakeProcessScreenshot(kNoThread);
    ASSERT_TRUE(shot);
    KeepPicture(scene.name, *shot);
    EXPECT_TRUE(SamePicture(*shot, Painted(scene.expectedBox.right - scene.expectedBox.left,
                                           scene.expectedBox.bottom - scene.expectedBox.top, expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ProcessScreenshotScene,
    ::testing::Values(
        SceneCase{"two_windows", {{Rect(100, 100, 120, 80), kRed}, {Rect(260, 150, 100, 120), kBlue}},
                  {100, 100, 360, 270}},
        SceneCase{"overlapping", {{Rect(100, 100, 150, 100), kRed}, {Rect(200, 150, 150, 100), kBlue}},
                  {100, 100, 350, 250}},
        // Only the part on the screen (1024 x 768 under the tests' Xvfb) is taken.
        SceneCase{"partly_off_screen", {{Rect(-50, 700, 200, 150), kRed}}, {0, 700, 150, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever covers our windows shows white: another program's window, and the
// crash reporter's own window of an earlier exception.
enum class Cover { OtherProgramAbove, CrashReporterThread };

// Serves both as the test name and as part of the kept picture's file name.
std::string CoverName(const ::testing::TestParamInfo<Cover>& info) {
    return info.param == Cover::OtherProgramAbove ? "OtherProgramAbove" : "CrashReporterThread";
}

class ProcessScreenshotCover : public ProcessScreenshot, public ::testing::WithParamInterface<Cover> {};

TEST_P(ProcessScreenshotCover, WhatCoversOursIsWhite) {
    // The cover reaches 50 pixels past ours on the right and 20 below, so a picture that took it
    // into account would be larger than 200x150.
    const RECT ours = Rect(100, 100, 200, 150), cover = Rect(200, 150, 150, 120);
    Shown(ours, kRed);
    std::unique_ptr<ForeignWindow> foreign;
    std::unique_ptr<ThreadWindow> reporter;
    // Stays kNoThread for the other program's window: that one has to be whitened for belonging to
    // another process, not for its thread.
    DWORD excluded = kNoThread;
    if (GetParam() == Cover::OtherProgramAbove) {
        foreign = std::make_unique<ForeignWindow>(cover, kGreen, ForeignWindow::Layer::Top);
        ASSERT_TRUE(foreign->shown());
    } else {
        reporter = std::make_unique<ThreadWindow>(cover, kGreen);
        excluded = reporter->threadId();
    }
    // Ours was painted before the cover came up, so without this wait the shot could still show
    // plain red there.
    ASSERT_TRUE(WaitUntilScreenShows(cover, kGreen)) << "the cover is on the screen";

    const std::optional<Screenshot> shot = TakeProcessScreenshot(excluded);
    ASSERT_TRUE(shot);
    // CoverName looks only at the parameter; the index 0 just completes the struct.
    KeepPicture("covered_" + CoverName({GetParam(), 0}), *shot);
    // The cover does not widen the picture; the part of ours under it is white.
    EXPECT_TRUE(SamePicture(*shot, Painted(200, 150, {{{0, 0, 200, 150}, kRed}, {{100, 50, 200, 150}, kWhite}})));
}

INSTANTIATE_TEST_SUITE_P(Covers, ProcessScreenshotCover,
                         ::testing::Values(Cover::OtherProgramAbove, Cover::CrashReporterThread), CoverName);

TEST_F(ProcessScreenshot, AnotherProgramsWindowBelowOursLeavesOursWhole) {
    const RECT ours = Rect(100, 100, 200, 150), below = Rect(200, 150, 150, 120);
    ForeignWindow foreign(below, kGreen, ForeignWindow::Layer::Bottom);
    ASSERT_TRUE(foreign.shown());
    // Shown after the other program's window, so ours is surely above it.
    Shown(ours, kRed);
    // This strip lies right of x 300 and below y 250, outside ours, so it shows the other window
    // even while ours covers the rest of it.
    ASSERT_TRUE(WaitUntilScreenShows({300, 250, 350, 270}, kGreen)) << "the part of it outside ours shows";
    const std::optional<Screenshot> shot = TakeProcessScreenshot(kNoThread);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(SamePicture(*shot, Painted(200, 150, {{{0, 0, 200, 150}, kRed}})));
}

// Windows that show nothing neither widen the picture nor are in it.
enum class Idle { Hidden, Minimised, ZeroSize, Transparent, CrashReporterThread };

class ProcessScreenshotIgnores : public ProcessScreenshot, public ::testing::WithParamInterface<Idle> {};

TEST_P(ProcessScreenshotIgnores, WindowsThatShowNothing) {
    const RECT place = Rect(400, 300, 120, 90);
    std::unique_ptr<ColourWindow> window;
    std::unique_ptr<ThreadWindow> reporter;
    DWORD excluded = kNoThread;
    switch (GetParam()) {
    // Created without the visible style and never shown.
    case Idle::Hidden: window = std::make_unique<ColourWindow>(place, kYellow); break;
    case Idle::Minimised:
        // Shown before it is minimised, so it keeps its visible style and a check for visibility
        // alone would let it through.
        window = std::make_unique<ColourWindow>(place, kYellow);
        window->Show();
        ::ShowWindow(window->get(), SW_MINIMIZE);
        Pump();
        ASSERT_TRUE(::IsIconic(window->get()));
        break;
    case Idle::ZeroSize:
        window = std::make_unique<ColourWindow>(place, kYellow, ColourWindow::Kind::ZeroSize);
        window->Show();
        break;
    case Idle::Transparent:
        window = std::make_unique<ColourWindow>(place, kYellow, ColourWindow::Kind::Transparent);
        window->Show();
        break;
    case Idle::CrashReporterThread:
        // The one case whose window really has pixels on the screen; only the excluded thread id
        // keeps it out.
        reporter = std::make_unique<ThreadWindow>(place, kYellow);
        excluded = reporter->threadId();
        break;
    }
    if (window) {
        // A window that was never created would also give no screenshot, and the next check would
        // then pass for the wrong reason.
        ASSERT_TRUE(::IsWindow(window->get()));
    }
    EXPECT_FALSE(TakeProcessScreenshot(excluded)) << "alone: no screenshot";

    const RECT ours = Rect(100, 100, 120, 80);
    Shown(ours, kRed);
    const std::optional<Screenshot> shot = TakeProcessScreenshot(excluded);
    ASSERT_TRUE(shot);
    // Had the idle window counted, the box would reach from (100, 100) to (520, 390), a picture of
    // 420x290 instead of 120x80.
    EXPECT_TRUE(SamePicture(*shot, Painted(120, 80, {{{0, 0, 120, 80}, kRed}})));
}

std::string IdleName(const ::testing::TestParamInfo<Idle>& info) {
    // Indexed by the enum's value, so the names must stay in the order of Idle.
    constexpr const char* kNames[] = {"Hidden", "Minimised", "ZeroSize", "Transparent", "CrashReporterThread"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Windows, ProcessScreenshotIgnores,
                         ::testing::Values(Idle::Hidden, Idle::Minimised, Idle::ZeroSize, Idle::Transparent,
                                           Idle::CrashReporterThread),
                         IdleName);

// A window shaped by SetWindowRgn shows only inside its region.
TEST_F(ProcessScreenshot, AWindowRegionBoundsWhatIsTaken) {
    const RECT place = Rect(100, 100, 200, 100);
    // Shown cannot be used here: it waits for the whole rectangle to turn red, which the region
    // prevents, and the region must be set before the first show.
    windows_.push_back(std::make_unique<ColourWindow>(place, kRed));
    // From x 50 to 150 of the window, in two bands with a gap between them.
    HRGN shape = ::CreateRectRgn(50, 0, 150, 40);
    // CombineRgn copies from this region, so it stays ours to delete. The other one is a bare
    // handle because the window takes it over.
    const unique_region lower(::CreateRectRgn(50, 60, 150, 100));
    ::CombineRgn(shape, shape, lower.get(), RGN_OR);
    ASSERT_TRUE(::SetWindowRgn(windows_.back()->get(), shape, FALSE));  // the window owns it now
    windows_.back()->Show();
    // Waits for the upper band only, which starts at x 100 + 50 on the screen; the gap under it
    // never turns red.
    ASSERT_TRUE(WaitUntilScreenShows(Rect(150, 100, 100, 40), kRed));
    const std::optional<Screenshot> shot = TakeProcessScreenshot(kNoThread);
    ASSERT_TRUE(shot);
    // The picture shrinks to the bounds of the region, 100 wide instead of 200, and rows 40 to 59
    // between the bands stay white.
    EXPECT_TRUE(SamePicture(*shot, Painted(100, 100, {{{0, 0, 100, 40}, kRed}, {{0, 60, 100, 100}, kRed}})));
}

TEST_F(ProcessScreenshot, NoWindowNoScreenshot) { EXPECT_FALSE(TakeProcessScreenshot(kNoThread)); }

TEST_F(ProcessScreenshot, TheVisibleCursorIsDrawnAtItsHotSpot) {
    const RECT ours = Rect(100, 100, 200, 150);
    ColourWindow& window = Shown(ours, kBlue);
    ::SetForegroundWindow(window.get());
    // Well inside ours, at (80, 60) of the picture, so the arrow is not cut off at an edge.
    const POINT at{180, 160};
    ::SetCursorPos(at.x, at.y);
    Pump();
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);

    // Where the cursor shows, the picture holds what drawing it on our window gives.
    Screenshot expected = Painted(200, 150, {{{0, 0, 200, 150}, kBlue}});
    {
        // GetIconInfo hands out new bitmaps that the caller has to delete, hence the two owners
        // below.
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(arrow, &info));
        const win32::unique_hbitmap mask(info.hbmMask), colour(info.hbmColor);
        BITMAPINFO format{};
        // The negative height makes the rows run from the top, as in the screenshot. At 32 bits a
        // row is 200 * 4 = 800 bytes without padding, so the pixels can be copied in one block.
        format.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -150, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        const win32::unique_hbitmap dib(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
        const win32::unique_hdc dc(::CreateCompatibleDC(nullptr));
        ASSERT_TRUE(dib && bits);
        // The window's colour goes in before the arrow is drawn, because the arrow's transparent
        // and blended pixels depend on what is under them.
        std::memcpy(bits, expected.pixels.data(), expected.pixels.size() * 4);
        // Declared after the bitmap and the device context, so it ends before either of them is
        // deleted.
        const win32::select_object into(dc.get(), dib.get());
        ::DrawIconEx(dc.get(), at.x - ours.left - static_cast<int>(info.xHotspot),
                     at.y - ours.top - static_cast<int>(info.yHotspot), arrow, 0, 0, 0, nullptr, DI_NORMAL);
        ::GdiFlush();
        // Read only after GdiFlush, since GDI may hold drawing calls back in a batch.
        std::memcpy(expected.pixels.data(), bits, expected.pixels.size() * 4);
        // Drawing may leave something in the unused top byte, while the screenshot's pixels have
        // zero there.
        for (auto& p : expected.pixels) p &= 0x00FFFFFF;
    }
    // If the arrow had drawn nothing, a screenshot without any cursor would pass the comparison
    // below.
    ASSERT_FALSE(SamePicture(expected, Painted(200, 150, {{{0, 0, 200, 150}, kBlue}})))
        << "the arrow leaves a mark on the window's colour";

    const std::optional<Screenshot> shot = TakeProcessScreenshot(kNoThread);
    ASSERT_TRUE(shot);
    KeepPicture("cursor", *shot);
    EXPECT_TRUE(SamePicture(*shot, expected));

    // A hidden cursor is not drawn.
    while (::ShowCursor(FALSE) >= 0) {
    }
    // ShowCursor moves a counter and the cursor is hidden only while it is below zero, hence the
    // loops. The count is raised again before the ASSERT, so a failure does not leave the cursor
    // hidden for later tests.
    const std::optional<Screenshot> hidden = TakeProcessScreenshot(kNoThread);
    while (::ShowCursor(TRUE) < 0) {
    }
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(SamePicture(*hidden, Painted(200, 150, {{{0, 0, 200, 150}, kBlue}})));
}

}  // namespace
}  // namespace crashrep::test
