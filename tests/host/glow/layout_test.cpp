/*
 * Checks where LayoutFace puts the picture and the caption area on a button face, one row per
 * situation.
 */
#include <gtest/gtest.h>

#include "glow/layout.h"

namespace glow {
namespace {

TEST(LayoutFace, PlacesPictureAndCaptionArea) {
    struct Case {
        const char* name;
        int W, H, P, Q;
        bool empty;
        double x0;
        FaceLayout expect;
    };
    // Expected values are caption x, y, width and height, then picture x and y. The caption area
    // ends one pixel before the right edge: 68 + 181 = 249 of 250. With the caption, 40.5 rounds
    // to 41 and the picture starts 33 to the left, at 8; for 30.4 that would be -3, so it stops at
    // 2. A picture too tall starts at 0, not above the face.
    const Case cases[] = {
        // The design size with a two-line caption starting near the left.
        {"design size", 250, 65, 65, 43, false, 30.4, {68, 0, 181, 65, 2, 11}},
        {"caption box far right", 250, 65, 65, 43, false, 100.6, {68, 0, 181, 65, 68, 11}},
        {"rounds half away", 250, 65, 65, 43, false, 40.5, {68, 0, 181, 65, 8, 11}},
        {"empty caption: no spacing", 250, 65, 65, 43, true, 125, {66, 0, 183, 65, 93, 11}},
        {"no picture", 250, 65, 0, 0, false, 30, {1, 0, 248, 65, 30, 32}},
        {"picture taller than the face", 250, 30, 65, 43, false, 0, {68, 0, 181, 30, 2, 0}},
        {"scaled face", 313, 81, 65, 43, false, 50, {68, 0, 244, 81, 17, 19}},
    };
    for (const Case& c : cases) {
        const FaceLayout l = LayoutFace(c.W, c.H, c.P, c.Q, c.empty, c.x0);
        EXPECT_EQ(l.captionX, c.expect.captionX) << c.name;
        EXPECT_EQ(l.captionY, c.expect.captionY) << c.name;
        EXPECT_EQ(l.captionW, c.expect.captionW) << c.name;
        EXPECT_EQ(l.captionH, c.expect.captionH) << c.name;
        EXPECT_EQ(l.pictureX, c.expect.pictureX) << c.name;
        EXPECT_EQ(l.pictureY, c.expect.pictureY) << c.name;
    }
}

}  // namespace
}  // namespace glow
