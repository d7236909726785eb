/*
 * Checks the colours of a glow button: the defaults per look, setting them by property name,
 * resolving system colours and blending two looks. LookColors picks the set for a look and passes
 * its colours through the system lookup when one is given; Blend then mixes two such sets. Colours
 * are written with red in the lowest byte, so 0xFF0000 is pure blue.
 */
#include <gtest/gtest.h>

#include "glow/appearance.h"
#include "glow/look.h"

namespace glow {
namespace {

TEST(Appearance, LooksHoldTheColoursInForce) {
    const TGlowButtonAppearance a;
    EXPECT_EQ(LookColors(a, Look::Normal),
              (FaceColors{0xFFFFFF, 0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0xC0C0C0,
                          TGlowGradient::ggVertical, TGlowGradient::ggVertical}));
    EXPECT_EQ(LookColors(a, Look::Hot),
              (FaceColors{0xF5F0E1, 0xF9D2B2, 0xF5C8AD, 0xFFF8F4, 0xFF0000,
                          TGlowGradient::ggRadial, TGlowGradient::ggRadial}));
    EXPECT_EQ(LookColors(a, Look::Down),
              (FaceColors{0xF5D8CA, 0xF9BDA0, 0xF5B49C, 0xFFDFDC, 0x800000,
                          TGlowGradient::ggRadial, TGlowGradient::ggRadial}));
    EXPECT_TRUE(a.SystemFont);
}

TEST(Appearance, SetByNameTakesTheResourceValues) {
    struct Case { const char* name; std::int64_t value; bool ok; TColor TGlowButtonAppearance::*field; TColor expect; };
    // Values may be signed or unsigned 32-bit numbers: -16777208 and 4278190088 both end as
    // 0xFF000008. The two refused numbers lie just outside, one above the largest unsigned and one
    // below the smallest signed value. Names must match exactly, in case too and without a prefix.
    // In a refused row the last two columns name a field that must still hold its default.
    const Case cases[] = {
        {"ColorHot", 16117985, true, &TGlowButtonAppearance::ColorHot, 0xF5F0E1},
        {"ColorMirrorDisabled", 11974326, true, &TGlowButtonAppearance::ColorMirrorDisabled, 0xB6B6B6},
        {"BorderColorDown", 1, true, &TGlowButtonAppearance::BorderColorDown, 1},
        {"Color", -16777208, true, &TGlowButtonAppearance::Color, 0xFF000008},    // clWindowText, signed
        {"ColorTo", 4278190088, true, &TGlowButtonAppearance::ColorTo, 0xFF000008},  // unsigned
        {"ColorTo", 4294967296, false, &TGlowButtonAppearance::ColorTo, 0xFFFFFF},  // too wide
        {"ColorTo", -2147483649, false, &TGlowButtonAppearance::ColorTo, 0xFFFFFF},
        {"Appearance.ColorHot", 5, false, &TGlowButtonAppearance::ColorHot, 0xF5F0E1},
        {"colorhot", 5, false, &TGlowButtonAppearance::ColorHot, 0xF5F0E1},
        {"GradientHot", 0, false, &TGlowButtonAppearance::ColorHot, 0xF5F0E1},
    };
    for (const Case& c : cases) {
        TGlowButtonAppearance a;
        EXPECT_EQ(a.SetByName(c.name, c.value), c.ok) << c.name << " " << c.value;
        EXPECT_EQ(a.*c.field, c.expect) << c.name << " " << c.value;
    }
}

TEST(Appearance, GradientKindsAndSystemFontByName) {
    TGlowButtonAppearance a;
    EXPECT_TRUE(a.SetIdentByName("GradientMirrorDown", "ggVertical"));
    EXPECT_EQ(a.GradientMirrorDown, TGlowGradient::ggVertical);
    EXPECT_TRUE(a.SetIdentByName("Gradient", "ggRadial"));
    EXPECT_EQ(a.Gradient, TGlowGradient::ggRadial);
    EXPECT_FALSE(a.SetIdentByName("Gradient", "ggDiagonal"));
    EXPECT_FALSE(a.SetIdentByName("ColorHot", "ggRadial"));
    // Neither refused call above may disturb the value set before them.
    EXPECT_EQ(a.Gradient, TGlowGradient::ggRadial);
    EXPECT_TRUE(a.SetBoolByName("SystemFont", false));
    EXPECT_FALSE(a.SystemFont);
    EXPECT_FALSE(a.SetBoolByName("Color", true));
}

TEST(Appearance, SystemColoursResolveThroughTheLookup) {
    // 0xFF and the older 0x80 name system colours by index; other high
    // bytes are flags and are dropped.
    const SysColorFn sys = [](int index) -> TColor { return 0x010203u * static_cast<TColor>(index); };
    EXPECT_EQ(ResolveColor(clWindowText, sys), 0x010203u * 8);
    // The top byte is dropped and 0x000005 remains; a lookup of index 5 would have given 0x050A0F.
    EXPECT_EQ(ResolveColor(0x80000005u, sys), 0x000005u) << "only a highest byte of 0xFF names a system colour";
    EXPECT_EQ(ResolveColor(0x02C0C0C0u, sys), 0xC0C0C0u);
    EXPECT_EQ(ResolveColor(clWindowText, nullptr), 0u);

    TGlowButtonAppearance a;
    a.BorderColor = clWindowText;
    EXPECT_EQ(LookColors(a, Look::Normal, sys).border, 0x010203u * 8);
}

TEST(Blend, MixesEachChannelAndTakesTheKindsOfTheTarget) {
    const TGlowButtonAppearance a;
    const FaceColors normal = LookColors(a, Look::Normal);
    const FaceColors hot = LookColors(a, Look::Hot);
    // Only a colour is compared at level 0, because the gradient kinds already belong to the
    // target there.
    EXPECT_EQ(Blend(normal, hot, 0).upper, normal.upper);
    EXPECT_EQ(Blend(normal, hot, 100), hot);
    // Each channel moves 40 % of the way: red of the border goes from 192 by -76.8 to 115.2,
    // stored as 115, and blue by 25.2 to 217.
    const FaceColors mid = Blend(normal, hot, 40);
    // border: silver (192,192,192) to blue (0,0,255) at 40 %
    EXPECT_EQ(mid.border, Rgb(115, 115, 217));
    // lower: silver to (173,200,245)
    EXPECT_EQ(mid.lower, Rgb(184, 195, 213));
    EXPECT_EQ(mid.upperKind, TGlowGradient::ggRadial);
    EXPECT_EQ(Blend(hot, normal, 40).lowerKind, TGlowGradient::ggVertical);
}

}  // namespace
}  // namespace glow
