/*
 * Checks how GlowInput turns mouse messages into clicks, capture requests and fades. Apply feeds
 * one message to the object and returns the actions it asks of its caller; the test sums these
 * over a sequence and then looks at the final state. The totals show that an action is requested
 * as often as needed and no more.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glow/input.h"

namespace glow {
namespace {

constexpr int W = 250, H = 65;
constexpr auto L = MouseButton::Left, R = MouseButton::Right;

struct Ev {
    enum Kind { Move, Leave, Down, Up, Lost } kind;
    MouseButton button = L;
    int x = 0, y = 0;
};

struct Totals {
    int captures = 0, releases = 0, tracks = 0, clicks = 0;
    friend bool operator==(const Totals&, const Totals&) = default;
};

struct Case {
    const char* name;
    std::vector<Ev> events;
    Totals totals;
    Look look;      // at the end
    bool running;   // at the end
};

InputActions Apply(GlowInput& in, const Ev& e) {
    switch (e.kind) {
    case Ev::Move: return in.MouseMove(e.x, e.y, W, H);
    case Ev::Leave: return in.MouseLeave();
    case Ev::Down: return in.ButtonDown(e.button, e.x, e.y, W, H);
    case Ev::Up: return in.ButtonUp(e.button, e.x, e.y, W, H);
    case Ev::Lost: return in.CaptureLost();
    }
    return {};
}

TEST(GlowInput, CarriesOutTheClickRuleWithTheFades) {
    // On a face of 250 by 65, the point (10, 10) lies inside and (400, 10) outside.
    const Ev enter{Ev::Move, L, 10, 10}, leave{Ev::Leave}, down{Ev::Down, L, 10, 10}, up{Ev::Up, L, 10, 10},
        out{Ev::Move, L, 400, 10}, upOut{Ev::Up, L, 400, 10};
    // Totals are captures, releases, leave-tracking requests and clicks. A reported leave ends the
    // tracking, so coming back needs a second request, and a release on the button must make it
    // even when no move came first. When capture is taken away there is nothing to release, and
    // the button-up that follows is no click.
    const Case cases[] = {
        {"hover only", {enter, {Ev::Move, L, 20, 20}, leave}, {0, 0, 1, 0}, Look::Normal, true},
        {"click", {enter, down, up}, {1, 1, 1, 1}, Look::Hot, true},
        {"press, out and back, release on it", {enter, down, out, enter, up}, {1, 1, 1, 1}, Look::Hot, true},
        {"press, out, release outside", {enter, down, out, upOut}, {1, 1, 1, 0}, Look::Normal, true},
        {"leave reported while captured, release on it: leave tracked again",
         {enter, down, out, leave, enter, up}, {1, 1, 2, 1}, Look::Hot, true},
        {"leave reported while captured, release on it without a move first",
         {enter, down, out, leave, up}, {1, 1, 2, 1}, Look::Hot, true},
        {"leave reported while captured, release outside, leave again",
         {enter, down, out, leave, upOut, leave}, {1, 1, 1, 0}, Look::Normal, true},
        {"double click", {enter, down, up, down, up}, {2, 2, 1, 2}, Look::Hot, true},
        {"right button", {enter, {Ev::Down, R, 10, 10}, {Ev::Up, R, 10, 10}}, {0, 0, 1, 0}, Look::Hot, true},
        {"press without a move first", {down, up}, {1, 1, 1, 1}, Look::Hot, true},
        {"capture taken away", {enter, down, {Ev::Lost}, up}, {1, 0, 1, 0}, Look::Normal, true},
    };
    // No Tick is sent in this test, so the last fade begun in a row cannot finish and is still
    // running at the end.
    const TGlowButtonAppearance appearance;
    for (const Case& c : cases) {
        GlowInput in(appearance);
        Totals t;
        for (const Ev& e : c.events) {
            const InputActions a = Apply(in, e);
            t.captures += a.capture;
            t.releases += a.releaseCapture;
            t.tracks += a.trackLeave;
            t.clicks += a.click;
        }
        EXPECT_EQ(t, c.totals) << c.name << ": captures " << t.captures << " releases " << t.releases
                               << " tracks " << t.tracks << " clicks " << t.clicks;
        EXPECT_EQ(in.CurrentLook(), c.look) << c.name;
        EXPECT_EQ(in.Running(), c.running) << c.name;
        EXPECT_FALSE(in.Held()) << c.name;
    }
}

TEST(GlowInput, HeldPressShowsNoHoverFadeOnReturn) {
    const TGlowButtonAppearance appearance;
    GlowInput in(appearance);
    in.MouseMove(10, 10, W, H);
    in.ButtonDown(L, 10, 10, W, H);
    // Five ticks bring the fade to the pressed look to its end, so what follows starts from a
    // settled state.
    for (int i = 0; i < 5; ++i) in.Tick();
    in.MouseMove(-5, 10, W, H);
    EXPECT_EQ(in.CurrentLook(), Look::Hot);
    EXPECT_FALSE(in.Running());
    in.MouseMove(5, 10, W, H);
    EXPECT_EQ(in.CurrentLook(), Look::Down);
    EXPECT_FALSE(in.Running());
    // Comparing with the full pressed colours rules out a blend that merely reports the right
    // look.
    EXPECT_EQ(in.Current(), LookColors(appearance, Look::Down));
}

}  // namespace
}  // namespace glow
