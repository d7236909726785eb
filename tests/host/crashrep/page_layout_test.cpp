/*
 * Checks where LayOutPage puts controls, buttons, heading and page numbers, and how FitWithin and
 * NaturalImageBox size a picture. The layout tests build a PageModel from a compiled program page
 * or from a stream made on the spot, lay it out with FakeMetrics and compare the rectangles. The
 * metrics depend on character counts alone, so expected positions follow from them and the
 * PageLook constants, not from installed fonts. The layout's controls and pictureBoxes share the
 * model's control indexes, which is why IndexOf results can be used on both.
 */
#include <gtest/gtest.h>

#include "crashrep/page_layout.h"
#include "page_support.h"
#include "test_support.h"

namespace crashrep {
namespace {

namespace fs = formstream;
using test::Prop;

// Text 6 pixels a character, bold 7, lines 13 high.
PageTextMetrics FakeMetrics() {
    PageTextMetrics m;
    m.lineHeight = 13;
    m.headingHeight = 14;
    m.textWidth = [](std::string_view t) { return static_cast<int>(t.size()) * 6; };
    m.headingWidth = [](std::string_view t) { return static_cast<int>(t.size()) * 7; };
    // The line count is rounded up: at width 60 ten characters fit on a line, so 25 characters
    // give (25 + 9) / 10 = 3 lines, 39 pixels. A width below 6 counts as one character a line,
    // which keeps the divisor above zero, and an empty text is still one line high.
    m.wrappedHeight = [](std::string_view t, int width) {
        const int perLine = std::max(1, width / 6);
        return std::max(1, (static_cast<int>(t.size()) + perLine - 1) / perLine) * 13;
    };
    return m;
}

// Shared edges count as inside. An empty rectangle can pass too, so the test below asks for
// Empty() separately.
bool Inside(const PageRect& inner, const PageRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(PageLayout, ControlsStandTopToBottomInThePanelAndTheButtonsInARowAtTheFoot) {
    for (const char* file : {"tcrcontactform", "tcrdetailsform", "tcrscrshotform"}) {
        SCOPED_TRACE(file);
        PageModel page(test::ProgramPage(file), 2, 3);
        const PageLayout l = LayOutPage(page, FakeMetrics());
        const int n = static_cast<int>(page.Controls().size());
        // Must stop the test on a mismatch, because the loop and the button checks below index
        // l.controls by the model's indexes.
        ASSERT_EQ(static_cast<int>(l.controls.size()), n);
        EXPECT_GE(l.clientWidth, PageLook::kBaseContentWidth);
        EXPECT_TRUE(Inside(l.panel, {0, l.band.bottom, l.clientWidth, l.clientHeight}));
        int previousBottom = l.panel.top;
        // The standard buttons hold the first indexes and stand outside the panel, so the walk
        // down the panel starts after them.
        for (int i = kStandardButtons; i < n; ++i) {
            const PageRect& r = l.controls[i];
            EXPECT_FALSE(r.Empty()) << page.Control(i).name;
            EXPECT_TRUE(Inside(r, l.panel)) << page.Control(i).name;
            EXPECT_GE(r.top, previousBottom) << page.Control(i).name;
            EXPECT_EQ(r.left, l.panel.left + PageLook::kPanelPadding) << page.Control(i).name;
            previousBottom = r.bottom;
        }
        const PageRect& cont = l.controls[kContinueIndex];
        const PageRect& skip = l.controls[kSkipIndex];
        const PageRect& cancel = l.controls[kCancelIndex];
        EXPECT_GT(cont.top, l.panel.bottom);
        EXPECT_EQ(skip.top, cont.top);
        EXPECT_EQ(cancel.top, cont.top);
        EXPECT_EQ(cont.left, PageLook::kMargin);
        EXPECT_EQ(skip.left, cont.right + PageLook::kButtonGap);
        EXPECT_EQ(cancel.right, l.clientWidth - PageLook::kMargin);
        EXPECT_GT(cancel.left, skip.right);
        EXPECT_EQ(l.clientHeight, cont.bottom + PageLook::kMargin);
        // The heading and the page numbers share the band; the numbers stand at its right.
        EXPECT_TRUE(Inside(l.heading, l.band));
        // Three numbers because the model was built as page 2 of 3. The assertion also guards the
        // front() and back() calls below.
        ASSERT_EQ(l.numbers.size(), 3u);
        for (std::size_t k = 0; k < l.numbers.size(); ++k) {
            EXPECT_TRUE(Inside(l.numbers[k], l.band));
            if (k > 0) {
                EXPECT_GT(l.numbers[k].left, l.numbers[k - 1].right);
            }
        }
        EXPECT_EQ(l.numbers.back().right, l.clientWidth - PageLook::kMargin);
        EXPECT_LT(l.heading.right, l.numbers.front().left);
    }
}

TEST(PageLayout, AnEditIsAsHighAsItsLinesAndALabelWrapsToThePagesWidth) {
    PageModel page(test::TestPage({}, {{"INVEdit", "One", {}},
                                       {"INVEdit", "Nine", {Prop("Lines", fs::Value::Int(9))}},
                                       {"INVLabel", "Long", {Prop("Caption", std::string(200, 'x').c_str())}}}),
                   1, 2);
    const PageLayout l = LayOutPage(page, FakeMetrics());
    const PageRect& one = l.controls[page.IndexOf("One")];
    const PageRect& nine = l.controls[page.IndexOf("Nine")];
    // The padding cancels out, which leaves the eight extra lines of 13 pixels, 104 in all.
    EXPECT_EQ(nine.Height() - one.Height(), 8 * 13);
    EXPECT_EQ(one.Height(), 13 + 2 * PageLook::kEditPadding);
    const PageRect& label = l.controls[page.IndexOf("Long")];
    const int content = l.clientWidth - 2 * (PageLook::kMargin + PageLook::kPanelPadding);
    EXPECT_EQ(label.Width(), content);
    // The caption is 200 * 6 = 1200 pixels long, and the division rounds up to whole lines. For a
    // content width divisible by 6 this equals the count FakeMetrics gets from whole characters:
    // width 300 gives 4 lines, 52 pixels, either way.
    EXPECT_EQ(label.Height(), ((200 * 6 + content - 1) / content) * 13);
    EXPECT_EQ(l.numbers.size(), 2u);
}

TEST(PageLayout, TheSpacingSetsTheGapBelowAControl) {
    PageModel page(test::TestPage({}, {{"INVEdit", "A", {Prop("Spacing", fs::Value::Int(30))}},
                                       {"INVEdit", "B", {}},
                                       {"INVLabel", "C", {}},
                                       {"INVEdit", "D", {}}}),
                   1, 1);
    const PageLayout l = LayOutPage(page, FakeMetrics());
    // A control's own Spacing replaces the default gap. Without one, the gap depends on the kind
    // of the control above it, not of the one below.
    EXPECT_EQ(l.controls[page.IndexOf("B")].top - l.controls[page.IndexOf("A")].bottom, 30);
    EXPECT_EQ(l.controls[page.IndexOf("C")].top - l.controls[page.IndexOf("B")].bottom, PageLook::kGapAfterControl);
    EXPECT_EQ(l.controls[page.IndexOf("D")].top - l.controls[page.IndexOf("C")].bottom, PageLook::kGapAfterLabel);
}

TEST(PageLayout, TheMinWidthIsTheLeastClientWidth) {
    PageModel narrow(test::TestPage({}, {}), 1, 1);
    PageModel wide(test::TestPage({Prop("MinWidth", fs::Value::Int(700))}, {}), 1, 1);
    // Shows that an empty page stays under 700 by itself, so the 700 of the next check can only
    // come from MinWidth.
    EXPECT_LT(LayOutPage(narrow, FakeMetrics()).clientWidth, 700);
    EXPECT_EQ(LayOutPage(wide, FakeMetrics()).clientWidth, 700);
}

TEST(PageLayout, AHiddenButtonHasNoPlaceAndSkipMovesToTheLeft) {
    PageModel page(test::TestPage({}, {{"INVButton", "ContinueBtn", {Prop("Visible", fs::Value::Bool(false))}},
                                       {"INVButton", "SkipBtn", {Prop("MinWidth", fs::Value::Int(120))}}}),
                   1, 1);
    const PageLayout l = LayOutPage(page, FakeMetrics());
    // A hidden button keeps its entry in l.controls, as an empty rectangle, so the indexes of the
    // others don't shift.
    EXPECT_TRUE(l.controls[kContinueIndex].Empty());
    EXPECT_EQ(l.controls[kSkipIndex].left, PageLook::kMargin);
    EXPECT_EQ(l.controls[kSkipIndex].Width(), 120);
}

TEST(PageLayout, APictureLargerThanItsRoomIsScaledDownWithItsProportions) {
    // The smaller of the two ratios decides: 1000x1000 in 300x200 is scaled by 0.2, not 0.3, to
    // 200x200. A picture that fits is not enlarged. 3000x2 shrinks to a tenth, where the height
    // would be 0.2, but a side never falls below 1 in the result.
    const struct {
        PageSize picture;
        PageSize room;
        PageSize shown;
    } cases[] = {
        {{100, 50}, {200, 200}, {100, 50}},
        {{400, 100}, {200, 200}, {200, 50}},
        {{100, 400}, {200, 200}, {50, 200}},
        {{1000, 1000}, {300, 200}, {200, 200}},
        {{3000, 2}, {300, 200}, {300, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitWithin(c.picture, c.room), c.shown) << c.picture.width << "x" << c.picture.height;
    }
}

TEST(PageLayout, AnImagesBoxIsItsSizeOrThePicturesOrThirtyTwo) {
    PageControl image;
    image.kind = ControlKind::Image;
    const Picture picture{40, 30, std::vector<std::uint32_t>(40 * 30)};
    // Width and height are settled separately: the control's own size first, then the picture's,
    // then 32. With only the width set to 64, a 40x30 picture gives 64x30.
    EXPECT_EQ(NaturalImageBox(image, nullptr), (PageSize{32, 32}));
    EXPECT_EQ(NaturalImageBox(image, &picture), (PageSize{40, 30}));
    image.width = 64;
    EXPECT_EQ(NaturalImageBox(image, &picture), (PageSize{64, 30}));
    image.height = 16;
    EXPECT_EQ(NaturalImageBox(image, nullptr), (PageSize{64, 16}));

    PageModel page(test::ProgramPage("tcrscrshotform"), 3, 3);
    const int img = page.IndexOf("ScrShotImg");
    page.SetPicture(img, Picture{2000, 1000, std::vector<std::uint32_t>(2000 * 1000)});
    const PageLayout l = LayOutPage(page, FakeMetrics());
    const PageSize box = l.pictureBoxes[img];
    EXPECT_LE(box.width, PageLook::kMaxImageRoomWidth);
    EXPECT_LE(box.height, PageLook::kMaxImageRoomHeight);
    // The picture is twice as wide as high. Rounding the height to a whole pixel is doubled in the
    // comparison, hence the tolerance of 2.
    EXPECT_NEAR(box.width, 2 * box.height, 2);
    // The frame of a clickable image with a border lies round its box.
    const int frame = 1 + PageLook::kClickableFrame;
    EXPECT_EQ(l.controls[img].Width(), box.width + 2 * frame);
    EXPECT_EQ(l.controls[img].Height(), box.height + 2 * frame);
    EXPECT_TRUE(Inside(l.controls[img], l.panel));

    // The new picture fits its room, so the box takes its exact size; nothing of the earlier
    // scaled box is kept in the model.
    page.SetPicture(img, Picture{120, 90, std::vector<std::uint32_t>(120 * 90)});
    EXPECT_EQ(LayOutPage(page, FakeMetrics()).pictureBoxes[img], (PageSize{120, 90}));
}

}  // namespace
}  // namespace crashrep
