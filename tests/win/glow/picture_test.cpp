// The picture: decoded from its PNG bytes at each paint, drawn at its pixel
// size at 2, 11, blended by its alpha over the face.
#include <gtest/gtest.h>

#include <string>

#include "glow/face_painter.h"
#include "render.h"

namespace glow {
namespace {

using test::ButtonCaption;

constexpr int W = 250, H = 65;
constexpr int kX = 2, kY = 11;  // where the picture goes at the design size

// A fully transparent picture of the same size: the same layout, only the face.
TGlowPicture ClearPicture() {
    TGlowPicture clear;
    clear.SetData(test::MakePng(65, 43, [](int, int) { return 0u; }));
    return clear;
}

TEST(TGlowPicture, DrawnAtPixelSizeBlendedOverTheFace) {
    const TGlowButtonAppearance a;
    const TGlowPicture picture = test::MakeTestKeycapPicture(), clear = ClearPicture();
    ASSERT_EQ(picture.Width(), 65);
    ASSERT_EQ(picture.Height(), 43);
    for (Look look : {Look::Normal, Look::Hot, Look::Down}) {
        const FaceColors colors = LookColors(a, look);
        test::Canvas bare(W, H), with(W, H);
        PaintFace(bare.dc(), W, H, colors, ButtonCaption(), &clear);
        PaintFace(with.dc(), W, H, colors, ButtonCaption(), &picture);
        const std::string name = "look " + std::to_string(static_cast<int>(look));
        // Opaque pixels cover the face, at the natural size despite 300 dpi.
        for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {64, 41}, {63, 42}, {32, 0}, {40, 30}})
            EXPECT_EQ(with.Pixel(kX + x, kY + y), Rgb(100, 100, 100)) << name << " at " << x << "," << y;
        // Transparent corners and everything around the box show the face.
        for (auto [x, y] : {std::pair{0, 0}, {64, 0}, {0, 42}, {64, 42}, {-1, 20}, {65, 20}, {30, -1}, {30, 43}})
            EXPECT_EQ(with.Pixel(kX + x, kY + y), bare.Pixel(kX + x, kY + y)) << name << " at " << x << "," << y;
        // The half-transparent red pixel: half red, half face.
        const TColor face = bare.Pixel(kX + 32, kY + 21), mixed = with.Pixel(kX + 32, kY + 21);
        EXPECT_NEAR(Red(mixed), (255 + Red(face)) / 2, 3) << name;
        EXPECT_NEAR(Green(mixed), Green(face) / 2, 3) << name;
        EXPECT_NEAR(Blue(mixed), Blue(face) / 2, 3) << name;
    }
}

TEST(TGlowPicture, EmptyOrBrokenPicturesDrawNothing) {
    const TGlowButtonAppearance a;
    const FaceColors colors = LookColors(a, Look::Normal);
    test::Canvas bare(W, H);
    PaintFace(bare.dc(), W, H, colors, CaptionSpec{}, nullptr);
    std::vector<std::uint8_t> broken = test::MakeTestKeycap();
    broken.resize(broken.size() / 2);  // header intact, image data cut
    for (const auto& bytes : {std::vector<std::uint8_t>{}, broken}) {
        TGlowPicture picture;
        picture.SetData(bytes);
        test::Canvas c(W, H);
        PaintFace(c.dc(), W, H, colors, CaptionSpec{}, &picture);
        for (int y = 0; y < H; y += 4)
            for (int x = 0; x < W; x += 4) ASSERT_EQ(c.Pixel(x, y), bare.Pixel(x, y)) << x << "," << y;
    }
}

TEST(TGlowPicture, TheKeycapIsAGreyKeyWithTransparentCorners) {
    const std::vector<std::uint8_t> bytes = test::ReadFile(L"" TARNWICK_KEYCAP_PNG);
    TGlowPicture picture;
    ASSERT_TRUE(picture.SetData(bytes));
    EXPECT_EQ(picture.Data(), bytes);
    EXPECT_EQ(picture.Width(), 65);
    EXPECT_EQ(picture.Height(), 43);
    const TGlowButtonAppearance a;
    const FaceColors hot = LookColors(a, Look::Hot);
    test::Canvas bare(W, H), with(W, H);
    const TGlowPicture clear = ClearPicture();
    PaintFace(bare.dc(), W, H, hot, ButtonCaption(), &clear);
    PaintFace(with.dc(), W, H, hot, ButtonCaption(), &picture);
    for (auto [x, y] : {std::pair{0, 0}, {64, 0}, {0, 42}, {64, 42}})
        EXPECT_EQ(with.Pixel(kX + x, kY + y), bare.Pixel(kX + x, kY + y)) << x << "," << y;
    const TColor middle = with.Pixel(kX + 32, kY + 21);
    EXPECT_NEAR(Red(middle), Green(middle), 3) << "shades of grey";
    EXPECT_NEAR(Green(middle), Blue(middle), 3);
}

}  // namespace
}  // namespace glow
