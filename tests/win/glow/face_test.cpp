// The face in each look and between looks, rendered off-screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "glow/face_painter.h"
#include "glow/fader.h"
#include "metafile_recorder.h"
#include "render.h"

namespace glow {
namespace {

constexpr int W = 250, H = 65;
constexpr int kUpper = H - H / 2;  // rows of the upper part

::testing::AssertionResult Near(TColor actual, TColor expected, int tolerance) {
    const int d[] = {std::abs(Red(actual) - Red(expected)), std::abs(Green(actual) - Green(expected)),
                     std::abs(Blue(actual) - Blue(expected))};
    for (int v : d)
        if (v > tolerance)
            return ::testing::AssertionFailure()
                   << "rgb(" << +Red(actual) << "," << +Green(actual) << "," << +Blue(actual) << ") vs rgb("
                   << +Red(expected) << "," << +Green(expected) << "," << +Blue(expected) << ")";
    return ::testing::AssertionSuccess();
}

void Paint(test::Canvas& c, const FaceColors& colors) {
    PaintFace(c.dc(), c.width(), c.height(), colors, CaptionSpec{}, nullptr);
}

struct LookCase {
    std::string name;
    FaceColors colors;
};

std::vector<LookCase> Looks() {
    const TGlowButtonAppearance a;
    GlowFader fading(a);
    fading.PointerEnter();
    fading.Tick();
    fading.Tick();  // 40 % of the way to hot
    return {{"normal", LookColors(a, Look::Normal)},
            {"hot", LookColors(a, Look::Hot)},
            {"pressed", LookColors(a, Look::Down)},
            {"fading in", fading.Current()}};
}

TEST(PaintFace, CornersShowTheWhiteBackground) {
    for (const LookCase& l : Looks()) {
        test::Canvas c(W, H);
        Paint(c, l.colors);
        for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}})
            EXPECT_EQ(c.Pixel(x, y), clWhite) << l.name << " at " << x << "," << y;
    }
}

bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// Outside the rounded outline the window shows; the pen along the arc covers
// its pixels in part, so the corner shades from the border colour to white.
TEST(PaintFace, CornersAreRoundedAndSmooth) {
    const TGlowButtonAppearance a;
    const FaceColors hot = LookColors(a, Look::Hot);
    test::Canvas c(W, H);
    Paint(c, hot);
    const auto towardsWhite = [&](int x, int y) { return Blue(c.Pixel(x, y)) == 255 ? Red(c.Pixel(x, y)) : -1; };
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}}) {
        const int dx = x ? -1 : 1, dy = y ? -1 : 1;
        EXPECT_TRUE(Near(c.Pixel(x + dx, y + dy), hot.border, 48)) << "mostly pen on the arc at " << x << "," << y;
        // Blue border over white: the red channel tells the pen's share.
        const int outer = towardsWhite(x + dx, y), inner = towardsWhite(x + 2 * dx, y);
        EXPECT_GT(outer, inner) << "pen share grows along the arc at " << x << "," << y;
        EXPECT_GT(outer, 0) << x << "," << y;
        // Wine's GDI+ draws a 1-pixel pen without anti-aliasing, even when asked
        // for it: the pixel beside the arc is then wholly white, not partly pen.
        if (!UnderWine()) {
            EXPECT_LT(outer, 255) << x << "," << y;
        }
    }
}

TEST(PaintFace, GlowsAreSymmetricAboutTheMiddle) {
    const TGlowButtonAppearance a;
    // Wine's path-gradient brush shades from a flattened ellipse whose two
    // halves do not mirror each other exactly: a pixel and its mirror image
    // may then differ by up to two levels a channel.
    const int tolerance = UnderWine() ? 2 : 0;
    for (Look look : {Look::Hot, Look::Down}) {
        test::Canvas c(W, H);
        Paint(c, LookColors(a, look));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W / 2; ++x)
                ASSERT_TRUE(Near(c.Pixel(x, y), c.Pixel(W - 1 - x, y), tolerance)) << x << "," << y;
    }
}

TEST(PaintFace, BorderInTheLookColour) {
    for (const LookCase& l : Looks()) {
        test::Canvas c(W, H);
        Paint(c, l.colors);
        for (auto [x, y] : {std::pair{W / 2, 0}, {W / 2, H - 1}, {0, H / 2}, {W - 1, H / 2}})
            EXPECT_TRUE(Near(c.Pixel(x, y), l.colors.border, 8)) << l.name << " at " << x << "," << y;
        // The border is one pixel wide.
        EXPECT_FALSE(Near(c.Pixel(W / 2, 1), l.colors.border, 8)) << l.name;
    }
}

// Linear parts: base at the upper part's top, To at its bottom; To at the
// lower part's top, base at the bottom edge. Radial parts: To at the middle
// of the outer edge, the base colour towards the inner corners.
TEST(PaintFace, PartsFollowTheirGradientKind) {
    struct Sample {
        int x, y;
        TColor expect;
        int tolerance;
    };
    for (const LookCase& l : Looks()) {
        const FaceColors& f = l.colors;
        std::vector<Sample> samples;
        if (f.upperKind == TGlowGradient::ggVertical)
            samples.insert(samples.end(), {{W / 2, 1, f.upper, 6}, {W / 2, kUpper - 1, f.upperTo, 6}});
        else
            samples.insert(samples.end(), {{W / 2, 1, f.upperTo, 6}, {3, kUpper - 2, f.upper, 2}});
        if (f.lowerKind == TGlowGradient::ggVertical)
            samples.insert(samples.end(), {{W / 2, kUpper, f.lowerTo, 6}, {W / 2, H - 2, f.lower, 6}});
        else
            samples.insert(samples.end(), {{W / 2, H - 2, f.lowerTo, 6}, {3, kUpper + 1, f.lower, 2}});
        test::Canvas c(W, H);
        Paint(c, f);
        for (const Sample& s : samples)
            EXPECT_TRUE(Near(c.Pixel(s.x, s.y), s.expect, s.tolerance)) << l.name << " at " << s.x << "," << s.y;
    }
}

TEST(PaintFace, NormalLookIsWhiteShadingToSilver) {
    const TGlowButtonAppearance a;
    test::Canvas c(W, H);
    Paint(c, LookColors(a, Look::Normal));
    EXPECT_EQ(c.Pixel(W / 2, 1), clWhite);
    EXPECT_EQ(c.Pixel(W / 2, kUpper - 1), clWhite);
    EXPECT_TRUE(Near(c.Pixel(W / 2, kUpper), clWhite, 3));
    EXPECT_TRUE(Near(c.Pixel(W / 2, H - 2), 0xC0C0C0, 4));
    // Shading downwards through the lower part.
    EXPECT_GT(Red(c.Pixel(W / 2, kUpper + 5)), Red(c.Pixel(W / 2, kUpper + 20)));
}

TEST(PaintFace, HotLookGlowsFromTheEdgeMiddles) {
    const TGlowButtonAppearance a;
    test::Canvas c(W, H);
    Paint(c, LookColors(a, Look::Hot));
    EXPECT_TRUE(Near(c.Pixel(W / 2, 1), a.ColorHotTo, 6));
    EXPECT_TRUE(Near(c.Pixel(W / 2, H - 2), a.ColorMirrorHotTo, 6));
    // The glow fades towards the base colour away from its centre.
    EXPECT_TRUE(Near(c.Pixel(W / 2, kUpper - 1), a.ColorHot, 12));
    EXPECT_TRUE(Near(c.Pixel(W / 2, kUpper), a.ColorMirrorHot, 12));
    // Along the outer edges the glow is strongest in the middle, weaker each
    // step towards either side.
    const auto away = [](TColor p, TColor to) {
        return std::abs(Red(p) - Red(to)) + std::abs(Green(p) - Green(to)) + std::abs(Blue(p) - Blue(to));
    };
    for (auto [y, to] : {std::pair{1, a.ColorHotTo}, {H - 2, a.ColorMirrorHotTo}})
        for (int side : {-1, 1}) {
            int last = -1;
            for (int step = 0; step <= 5; ++step) {
                const int x = (side < 0 ? W / 2 - 1 : W / 2) + side * step * 20;
                const int d = away(c.Pixel(x, y), to);
                EXPECT_GT(d, last) << "row " << y << " at " << x;
                last = d;
            }
        }
}

// A metafile DC records every drawing call: the whole face, picture and
// caption included, must arrive as one bitmap copy over the face's pixels.
TEST(PaintFace, ReachesTheTargetInOneBitmapCopy) {
    const TGlowPicture picture = test::MakeTestKeycapPicture();
    for (const LookCase& l : Looks()) {
        test::MetafileRecorder recorder;
        ASSERT_TRUE(recorder.dc());
        PaintFace(recorder.dc(), W, H, l.colors, test::ButtonCaption(), &picture);
        const test::Recording r = recorder.Finish();
        ASSERT_EQ(r.types.size(), 1u) << l.name << ": nothing drawn besides the one copy";
        EXPECT_TRUE(test::IsBitmapTransfer(r.types[0])) << l.name << ": record type " << r.types[0];
        const RECTL& b = r.bounds;
        EXPECT_TRUE(b.left == 0 && b.top == 0 && b.right == W - 1 && b.bottom == H - 1)
            << l.name << ": the copy covers " << b.left << "," << b.top << " .. " << b.right << "," << b.bottom;
    }
}

}  // namespace
}  // namespace glow
