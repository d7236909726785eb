// The size of the PNG that is sent for the program's real main window.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "app_environment.h"
#include "tarnwick_u.h"
#include "test_windows.h"

namespace crashrep::test {
namespace {

// True once two captures of the window a little apart are equal (fades have ended).
bool Settled(HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    Screenshot last = ScreenArea(r);
    for (int round = 0; round < 100; ++round) {
        tarnwick::test::Pump();
        ::Sleep(50);
        Screenshot now = ScreenArea(r);
        if (!now.Empty() && now.pixels == last.pixels) return true;
        last = std::move(now);
    }
    return false;
}

TEST(MainWindowScreenshot, PrintsTheSizeOfTheSentPng) {
    ParkCursor();
    auto w = std::make_unique<Tftarnwick>(nullptr);
    w->LoadFromResource(Tftarnwick::Published().Info());
    w->DoCreate();
    ::SetWindowPos(w->Handle(), nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(w->Handle(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(Settled(w->Handle()));

    RECT frame{};
    ::GetWindowRect(w->Handle(), &frame);
    const std::optional<Screenshot> shot = TakeProcessScreenshot(0);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, frame.right - frame.left);
    EXPECT_EQ(shot->height, frame.bottom - frame.top);
    EXPECT_TRUE(SamePicture(*shot, ScreenArea(frame))) << "nothing of it is covered";
    const std::vector<std::uint8_t> png = EncodePalettePng(*shot);
    ASSERT_FALSE(png.empty());
    std::printf("[ figures  ] main window %dx%d (frame included): screenshot.png %zu bytes\n", shot->width,
                shot->height, png.size());
    KeepPicture("main_window", *shot);
}

}  // namespace
}  // namespace crashrep::test
