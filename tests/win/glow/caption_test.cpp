// The caption: its face, its place, its colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "glow/face_painter.h"
#include "render.h"

namespace glow {
namespace {

using test::ButtonCaption;

// The positions the tests expect hold for this size only. With the 65-pixel picture at x 2, the
// caption is left x 68 to 248.
constexpr int W = 250, H = 65;

// The box around the caption's dark pixels.
struct Ink {
    // The box starts inside out, so the first dark pixel sets all four sides through min and max.
    // A right side still at -1 means no dark pixel was found, which is what Any() tests.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    int darkest = 255;
    bool Any() const { return right >= 0; }
    friend bool operator==(const Ink&, const Ink&) = default;
};

// Leaves out the outermost pixel on every side, so the button's border never counts as ink. A
// larger x0 also cuts off what lies left of the caption, such as the picture.
Ink FindInk(const test::Canvas& c, int x0 = 1) {
    Ink ink;
    for (int y = 1; y < c.height() - 1; ++y)
        for (int x = x0; x < c.width() - 1; ++x) {
            const TColor p = c.Pixel(x, y);
            // The strongest channel decides, so a saturated colour is not taken for ink: pure blue
            // (0, 0, 255) has level 255 although its red and green are 0.
            const int level = std::max({Red(p), Green(p), Blue(p)});
            // Taken before the threshold, so it is also set when no pixel is dark enough to count
            // as ink.
            ink.darkest = std::min(ink.darkest, level);
            if (level > 110) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// Wine, like Windows from Vista on, exports GetLocaleInfoEx.
TEST(CaptionFace, SystemFaceIsSegoeUIWhereKernel32ExportsGetLocaleInfoEx) {
    // The name expected below is claimed only where this export exists, so the test stops here
    // without it.
    ASSERT_TRUE(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetLocaleInfoEx"));
    EXPECT_EQ(SystemFaceName(), L"Segoe UI");
}

// One call of ChooseCaptionFace and its expected answer. The font sets replace questions to the
// system, so the outcome does not depend on the fonts installed.
struct FaceRuleCase {
    const char* name;
    const wchar_t* stored;
    bool systemFace;
    const wchar_t* systemFaceName;
    // A face can be in the first set and not in the second. It is then kept by name but drawn as
    // GDI text.
    std::vector<std::wstring> knownToGdiplus, scalable;
    const wchar_t* face;
    bool gdiplus;
};

// The wanted face is the system's or the stored one; if GDI+ does not know it, Arial takes its
// place. The flag then depends on the chosen face. With both sets empty, Segoe UI gives way to
// Arial, and Arial is not scalable either, so the result is Arial with gdiplus false.
const FaceRuleCase kFaceRules[] = {
    {"system_face_known", L"Tahoma", true, L"Segoe UI", {L"Segoe UI"}, {L"Segoe UI"}, L"Segoe UI", true},
    {"system_face_before_vista", L"Arial", true, L"Tahoma", {L"Tahoma", L"Arial"}, {L"Tahoma", L"Arial"}, L"Tahoma",
     true},
    {"system_face_unknown_takes_arial", L"Tahoma", true, L"Segoe UI", {L"Arial", L"Tahoma"}, {L"Arial", L"Tahoma"},
     L"Arial", true},
    {"arial_not_installed_goes_to_gdi_text", L"Tahoma", true, L"Segoe UI", {}, {}, L"Arial", false},
    {"known_but_not_scalable_goes_to_gdi_text", L"Tahoma", true, L"Segoe UI", {L"Segoe UI"}, {}, L"Segoe UI", false},
    {"without_replacement_the_stored_face", L"Tahoma", false, L"Segoe UI", {L"Tahoma", L"Segoe UI"},
     {L"Tahoma", L"Segoe UI"}, L"Tahoma", true},
    {"stored_face_unknown_takes_arial", L"No Such Face", false, L"Segoe UI", {L"Arial", L"Segoe UI"},
     {L"Arial", L"Segoe UI"}, L"Arial", true},
};

class FaceRuleTest : public ::testing::TestWithParam<FaceRuleCase> {};

TEST_P(FaceRuleTest, Chooses) {
    const auto& c = GetParam();
    const auto in = [](const std::vector<std::wstring>& set) {
        // The set is captured by value, so the predicate stays valid after this lambda returns.
        return [set](std::wstring_view face) { return std::find(set.begin(), set.end(), face) != set.end(); };
    };
    const CaptionFace face =
        ChooseCaptionFace(c.stored, c.systemFace, c.systemFaceName, in(c.knownToGdiplus), in(c.scalable));
    EXPECT_EQ(face.name, c.face);
    EXPECT_EQ(face.gdiplus, c.gdiplus);
}

// gtest accepts only letters, digits and underscores in these names and needs them unique, which
// binds the name column of the table.
INSTANTIATE_TEST_SUITE_P(Rules, FaceRuleTest, ::testing::ValuesIn(kFaceRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptionFace, RasterFontsAreNotScalable) {
    // GDI's font mapper offers a substitute for an unknown name; the answer must still be no.
    EXPECT_FALSE(IsScalableInstalledFont(L"No Such Face 1234"));
    EXPECT_FALSE(IsScalableInstalledFont(L"System"));  // a bitmap font
}

TEST(PaintFace, CaptionIsDarkCentredInItsAreaOnTwoLines) {
    const TGlowButtonAppearance a;
    const TGlowPicture picture = test::MakeTestKeycapPicture();
    // Resolved once; the second round of the loop keeps the name and clears the flag, which forces
    // the GDI path with the same face.
    const CaptionFace resolved = ResolveCaptionFace(L"Tahoma", true);
    // GDI+ text, and the plain GDI text used for faces that are not scalable.
    for (const CaptionFace& face : {resolved, CaptionFace{resolved.name, false}}) {
        const char* name = face.gdiplus ? "GDI+" : "GDI";
        CaptionSpec spec = ButtonCaption(L"Click Here To Disable Caps Lock");
        // The spec holds a pointer, so the face must outlive the PaintFace call.
        spec.face = &face;
        test::Canvas c(W, H);
        PaintFace(c.dc(), W, H, LookColors(a, Look::Normal), spec, &picture);
        const Ink ink = FindInk(c, 2 + 65 + 1);  // right of the picture
        ASSERT_TRUE(ink.Any()) << name;
        EXPECT_LT(ink.darkest, 60) << name << ": drawn opaque in the window-text colour";
        // The caption area: x 68 .. 248, the full height.
        EXPECT_GE(ink.left, 68) << name;
        EXPECT_LE(ink.right, 248) << name;
        // The area is 181 pixels wide, so its middle is 68 + 90.5 = 158.5.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 68 + 181 / 2.0, 4) << name;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, H / 2.0, 4) << name;
        EXPECT_GT(ink.bottom - ink.top, 24) << name << ": two lines of 16-pixel text";
    }
}

TEST(PaintFace, NothingMovesWhenPressed) {
    const TGlowButtonAppearance a;
    const TGlowPicture picture = test::MakeTestKeycapPicture();
    const CaptionSpec spec = ButtonCaption(L"Click Here To Enable Caps Lock");
    test::Canvas hot(W, H), down(W, H);
    PaintFace(hot.dc(), W, H, LookColors(a, Look::Hot), spec, &picture);
    PaintFace(down.dc(), W, H, LookColors(a, Look::Down), spec, &picture);
    // The scan starts at x 1, and the keycap's opaque grey of 100 is under the threshold of 110,
    // so each box spans the picture and the caption together.
    const Ink inkHot = FindInk(hot), inkDown = FindInk(down);
    EXPECT_EQ(inkHot.left, inkDown.left);
    EXPECT_EQ(inkHot.right, inkDown.right);
    EXPECT_EQ(inkHot.top, inkDown.top);
    EXPECT_EQ(inkHot.bottom, inkDown.bottom);
}

TEST(PaintFace, AmpersandIsAnAccessKeyNotText) {
    const TGlowButtonAppearance a;
    const FaceColors normal = LookColors(a, Look::Normal);
    test::Canvas plain(W, H), marked(W, H);
    PaintFace(plain.dc(), W, H, normal, ButtonCaption(L"Exit"), nullptr);
    PaintFace(marked.dc(), W, H, normal, ButtonCaption(L"E&xit"), nullptr);
    const Ink p = FindInk(plain), m = FindInk(marked);
    ASSERT_TRUE(p.Any());
    // The text is centred, so a drawn ampersand would widen it and move both edges.
    EXPECT_EQ(m.left, p.left) << "no ampersand drawn: same width";
    EXPECT_EQ(m.right, p.right);
    // No letter of "Exit" reaches below the baseline, so only the underline can lower the bottom
    // edge.
    EXPECT_GT(m.bottom, p.bottom) << "the underline below the x";
}

}  // namespace
}  // namespace glow
