/*
 * Drives a GlowFader through tables of pointer events and timer ticks and compares its look,
 * running state and colours after each one. Apply turns an event into a call, Ticks writes out the
 * steps of a fade, and operator+ joins the pieces into one sequence. One fader lives through a
 * whole sequence, so each step depends on those before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glow/fader.h"

namespace glow {
namespace {

enum class Ev { Enter, Leave, Press, ReleaseIn, ReleaseOut, HeldIn, HeldOut, Tick };

// After an event: the look, whether a fade runs, and the colours shown as a
// blend of two looks at a level (level 100 = the `to` look itself).
struct Expect {
    Look look;
    bool running;
    Look from, to;
    int level;
};

struct Step {
    Ev ev;
    Expect expect;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

constexpr Look N = Look::Normal, H = Look::Hot, D = Look::Down;

void Apply(GlowFader& f, Ev ev) {
    switch (ev) {
    case Ev::Enter: f.PointerEnter(); break;
    case Ev::Leave: f.PointerLeave(); break;
    case Ev::Press: f.Press(); break;
    case Ev::ReleaseIn: f.Release(true); break;
    case Ev::ReleaseOut: f.Release(false); break;
    case Ev::HeldIn: f.HeldMove(true); break;
    case Ev::HeldOut: f.HeldMove(false); break;
    case Ev::Tick: f.Tick(); break;
    }
}

// Builds one Tick step per level. The tick that reaches 100 already expects the fade to have
// stopped, so {80, 100} means running after the first and idle after the second.
std::vector<Step> Ticks(Look look, Look from, Look to, std::vector<int> levels) {
    std::vector<Step> steps;
    for (int level : levels) steps.push_back({Ev::Tick, {look, level < 100, from, to, level}});
    return steps;
}

// A bare braced list cannot be an operand of +, which is why the table spells out
// std::vector<Step> around its literal pieces.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const TGlowButtonAppearance kAppearance;

TEST(GlowFader, FollowsTheFadeTable) {
    // Turning round is not symmetric. Leaving at level 40 of the fade-in starts the fade-out at 0,
    // from full hot. Entering at level 40 of the fade-out starts at 60, because 40 % of the way to
    // normal is the same colour as 60 % of the way to hot, so nothing jumps. While the button is
    // held, moving out or in switches the look at once, expected as a look blended with itself at
    // 100.
    const Case cases[] = {
        {"hover in, five steps, then idle",
         std::vector<Step>{{Ev::Enter, {H, true, N, H, 0}}} + Ticks(H, N, H, {20, 40, 60, 80, 100}) +
             std::vector<Step>{{Ev::Tick, {H, false, H, H, 100}}}},
        {"leave during fade-in fades out from full hot",
         std::vector<Step>{{Ev::Enter, {H, true, N, H, 0}}} + Ticks(H, N, H, {20, 40}) +
             std::vector<Step>{{Ev::Leave, {N, true, H, N, 0}}} + Ticks(N, H, N, {20, 40, 60, 80, 100})},
        {"enter during fade-out rises from the level reached",
         std::vector<Step>{{Ev::Enter, {H, true, N, H, 0}}} + Ticks(H, N, H, {20, 40, 60, 80, 100}) +
             std::vector<Step>{{Ev::Leave, {N, true, H, N, 0}}} + Ticks(N, H, N, {20, 40}) +
             std::vector<Step>{{Ev::Enter, {H, true, N, H, 60}}} + Ticks(H, N, H, {80, 100})},
        {"press and release over the button",
         std::vector<Step>{{Ev::Enter, {H, true, N, H, 0}}, {Ev::Press, {D, true, H, D, 0}}} +
             Ticks(D, H, D, {20, 40, 60, 80, 100}) +
             std::vector<Step>{{Ev::ReleaseIn, {H, true, D, H, 0}}} + Ticks(H, D, H, {20, 40, 60, 80, 100})},
        {"held: the look follows the pointer, leave and enter do nothing",
         std::vector<Step>{{Ev::Enter, {H, true, N, H, 0}}, {Ev::Press, {D, true, H, D, 0}},
                           {Ev::HeldOut, {H, false, H, H, 100}},
                           {Ev::Leave, {H, false, H, H, 100}},
                           {Ev::Enter, {H, false, H, H, 100}},
                           {Ev::HeldIn, {D, false, D, D, 100}},
                           {Ev::HeldOut, {H, false, H, H, 100}},
                           {Ev::ReleaseOut, {N, true, H, N, 0}}} +
             Ticks(N, H, N, {20, 40, 60, 80, 100})},
        {"release outside, then a new enter fades in from normal",
         std::vector<Step>{{Ev::Enter, {H, true, N, H, 0}}, {Ev::Press, {D, true, H, D, 0}},
                           {Ev::ReleaseOut, {N, true, H, N, 0}}} +
             Ticks(N, H, N, {20, 40, 60, 80, 100}) +
             std::vector<Step>{{Ev::Leave, {N, false, N, N, 100}}, {Ev::Enter, {H, true, N, H, 0}}}},
        {"idle events change nothing",
         {{Ev::Tick, {N, false, N, N, 100}}, {Ev::Leave, {N, false, N, N, 100}},
          {Ev::ReleaseIn, {N, false, N, N, 100}}, {Ev::HeldIn, {N, false, N, N, 100}}}},
    };
    for (const Case& c : cases) {
        GlowFader f(kAppearance);
        int i = 0;
        for (const Step& s : c.steps) {
            Apply(f, s.ev);
            // Steps count from 0, so step 0 is the first event of the row. After a failure, later
            // steps of that row may fail as a consequence.
            const std::string where = std::string(c.name) + ", step " + std::to_string(i++);
            EXPECT_EQ(f.CurrentLook(), s.expect.look) << where;
            EXPECT_EQ(f.Running(), s.expect.running) << where;
            // The expected colours come from Blend itself, so this checks which two looks are
            // mixed and at what level, not the arithmetic.
            EXPECT_EQ(f.Current(), Blend(LookColors(kAppearance, s.expect.from),
                                         LookColors(kAppearance, s.expect.to), s.expect.level))
                << where;
        }
    }
}

TEST(GlowFader, KindsChangeAtOnceColoursFollow) {
    GlowFader f(kAppearance);
    // No Tick follows, so the fade stands at level 0: the gradient is already that of the hot
    // look.
    f.PointerEnter();
    const FaceColors first = f.Current();
    EXPECT_EQ(first.upperKind, TGlowGradient::ggRadial);
    EXPECT_EQ(first.border, kAppearance.BorderColor);  // still the normal colours
}

}  // namespace
}  // namespace glow
