// What the real program's window shows in each state, seen on the screen: the state line,
// the button's picture and two-line offer, the blue underlined link and the notice.
// The words are read afterwards by window_texts_test from the parts saved here.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "e2e/design_scale.h"
#include "window_paint.h"

namespace e2e {
namespace {

const std::wstring texts_dir = windows_path(SCREENSHOT_DIR "/texts");

RECT scaled_rect(int left, int top, int right, int bottom) {
    return {scaled(left), scaled(top), scaled(right), scaled(bottom)};
}

// A child window's client area in its parent's client coordinates.
RECT client_rect_in_parent(HWND child) {
    RECT r{};
    ::GetClientRect(child, &r);
    ::MapWindowPoints(child, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

const image& key_cap() {
    static const image picture = load_png(windows_path(KEYCAP_PNG));
    return picture;
}

struct paint_case {
    const char* name;  // also names the saved parts
    bool map_before;
    bool click;  // switched by a click, the pointer left on the button (the hot look)
    const wchar_t* status;
    const wchar_t* offer;
    friend void PrintTo(const paint_case& c, std::ostream* os) { *os << c.name; }
};

const paint_case paint_cases[] = {
    {"enabled", false, false, L"Caps Lock Is Currently ENABLED", offer_disable},
    {"disabled", true, false, L"Caps Lock Is Currently DISABLED", offer_enable},
    {"switched", false, true, L"Caps Lock Is Currently DISABLED", offer_enable},
};

class WindowPaint : public AppE2E, public ::testing::WithParamInterface<paint_case> {
protected:
    static void SetUpTestSuite() {
        AppE2E::SetUpTestSuite();
        // Parts from an earlier run must not be read as this run's.
        std::filesystem::remove_all(std::filesystem::path(texts_dir));
    }
};

TEST_P(WindowPaint, ShowsTheStateTheOfferItsPictureTheLinkAndTheNotice) {
    const paint_case& c = GetParam();
    ASSERT_FALSE(key_cap().pixels.empty()) << "the key-cap picture did not load";
    if (c.map_before) write_scancode_map({REG_BINARY, tarnwick::test::kCapsLockOffMap});
    ASSERT_NO_FATAL_FAILURE(start());
    if (c.click) {
        ASSERT_TRUE(button_reads(offer_disable));
        click_button();
    }
    ASSERT_TRUE(button_reads(c.offer));
    const image client = capture_client_settled(main_);
    ASSERT_FALSE(client.pixels.empty()) << "the window never settled";
    const std::wstring stem(c.name, c.name + std::strlen(c.name));
    EXPECT_TRUE(save_png(client, screenshot_dir + L"\\window-" + stem + L".png"));

    const image status = crop(client, scaled_rect(10, 127, 282, 140));
    EXPECT_TRUE(centred_text(status)) << "the state line";
    save_for_reading(status, texts_dir, stem + L"-status", c.status);

    const image face = crop(client, client_rect_in_parent(button_));
    const auto picture = find_picture(face, key_cap());
    EXPECT_TRUE(picture) << "the key cap is not at the left of the button";
    // Right of the picture (where it belongs, when it is missing), inside the border.
    const LONG caption_left = picture ? picture->right + 1 : 2 + key_cap().width + 1;
    const image offer = crop(face, {caption_left, 3, face.width - 3, face.height - 3});
    EXPECT_TRUE(two_lines(offer)) << "the button's caption";
    save_for_reading(offer, texts_dir, stem + L"-offer", c.offer);

    // The link line sits at 55,162 and is 19 high; a margin of 4 around it.
    const image link = crop(client, {scaled(55) - 4, scaled(162) - 4, client.width, scaled(162 + 19) + 4});
    int underline = 0;
    EXPECT_TRUE(underlined_blue_text(link, 4, underline)) << "the link line";
    save_for_reading(lift_underline(link, underline), texts_dir, stem + L"-link", L"https://tarnwick.example/");

    // Under Wine the window is too narrow for the whole notice: Tahoma measures wider than
    // the design, and the end ("effect.") is cut at the edge. The words before it must show.
    const image notice = crop(client, {scaled(24) - 4, scaled(8) - 3, client.width, scaled(8 + 13) + 3});
    EXPECT_TRUE(line_starting_at(notice, 4)) << "the notice";
    save_for_reading(notice, texts_dir, stem + L"-notice", L"You will need to reboot for changes to take");
}

INSTANTIATE_TEST_SUITE_P(States, WindowPaint, ::testing::ValuesIn(paint_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
