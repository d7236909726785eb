#include <gtest/gtest.h>

#include "ui/scaling.h"

namespace {

struct MulDivCase { int value, numerator, denominator, expected; };

TEST(Scaling, MulDivRoundsToNearestWithHalvesAwayFromZero) {
    const MulDivCase cases[] = {
        {291, 16, 13, 358},  // 358.15
        {192, 16, 13, 236},  // 236.3
        {291, 12, 13, 269},  // 268.6
        {10, 13, 13, 10},    {1, 1, 2, 1},  {-1, 1, 2, -1},  // halves away from zero
        {-11, 120, 96, -14}, // the window font at 120 dpi: -13.75
        {5, 3, 0, -1},       // division by zero, as MulDiv answers
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::MulDivRound(c.value, c.numerator, c.denominator), c.expected)
            << c.value << "*" << c.numerator << "/" << c.denominator;
}

TEST(Scaling, BoundsScaleByTheirEdgesSoNeighboursStayFlush) {
    // 10..282 wide 272: each edge rounds on its own.
    EXPECT_EQ(ui::ScaleBounds({10, 127, 272, 13}, 16, 13), (ui::Bounds{12, 156, 335, 16}));
    const ui::Bounds left = ui::ScaleBounds({0, 0, 7, 7}, 16, 13), right = ui::ScaleBounds({7, 0, 7, 7}, 16, 13);
    EXPECT_EQ(left.left + left.width, right.left);
    EXPECT_EQ(ui::ScaleBounds({20, 40, 250, 65}, 13, 13), (ui::Bounds{20, 40, 250, 65}));
}

TEST(Scaling, FontHeightScalesThroughItsPointSize) {
    EXPECT_EQ(ui::ScaleFontHeight(-16, 96, 13, 13), -16);   // 12 pt stays
    EXPECT_EQ(ui::ScaleFontHeight(-16, 96, 16, 13), -20);   // 12 pt -> 15 pt
    EXPECT_EQ(ui::ScaleFontHeight(-16, 120, 16, 13), -20);  // 16 px is 10 pt at 120 dpi -> 12 pt -> 20 px
}

}  // namespace
