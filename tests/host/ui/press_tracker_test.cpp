/*
 * Drives PressTracker with lists of pointer events, without a window, and checks the click rule it
 * keeps. Press and Release return a PressStep that says whether to click, capture or release the
 * capture, while Move only changes what Down() reports. The loop adds up these steps over a
 * sequence and compares Down() after each event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/press_tracker.h"

namespace ui {
namespace {

constexpr int W = 250, H = 65;

struct Ev {
    enum Kind { Down, Double, Move, Up } kind;
    MouseButton button;
    int x, y;
};

// downAfter needs one entry per event, since the loop indexes it with the event's number.
struct Case {
    const char* name;
    std::vector<Ev> events;
    int clicks;
    std::vector<bool> downAfter;  // Down() after each event
};

constexpr auto L = MouseButton::Left, R = MouseButton::Right, M = MouseButton::Middle;

TEST(PressTracker, FollowsTheClickRule) {
    // The area is half-open: with W = 250 a release at x = 250 gives no click, while one at 249
    // does. A press sent as a double click still shows as down, but its release adds no click, so
    // that sequence totals 1 where two plain presses total 2. Releasing the right button leaves a
    // held left press alone.
    const Case cases[] = {
        {"press and release inside", {{Ev::Down, L, 10, 10}, {Ev::Up, L, 12, 11}}, 1, {true, false}},
        {"out and back", {{Ev::Down, L, 10, 10}, {Ev::Move, L, 300, 10}, {Ev::Move, L, 20, 20}, {Ev::Up, L, 20, 20}},
         1, {true, false, true, false}},
        {"release outside", {{Ev::Down, L, 10, 10}, {Ev::Move, L, -1, 10}, {Ev::Up, L, -1, 10}}, 0,
         {true, false, false}},
        {"release at x = W", {{Ev::Down, L, 10, 10}, {Ev::Up, L, W, 10}}, 0, {true, false}},
        {"release at y = H", {{Ev::Down, L, 10, 10}, {Ev::Up, L, 10, H}}, 0, {true, false}},
        {"release at the last pixel", {{Ev::Down, L, 10, 10}, {Ev::Up, L, W - 1, H - 1}}, 1, {true, false}},
        {"double click: two presses", {{Ev::Down, L, 5, 5}, {Ev::Up, L, 5, 5}, {Ev::Down, L, 5, 5}, {Ev::Up, L, 5, 5}},
         2, {true, false, true, false}},
        {"double click as such: one click", {{Ev::Down, L, 5, 5}, {Ev::Up, L, 5, 5}, {Ev::Double, L, 5, 5},
                                             {Ev::Up, L, 5, 5}},
         1, {true, false, true, false}},
        {"right button", {{Ev::Down, R, 5, 5}, {Ev::Up, R, 5, 5}}, 0, {false, false}},
        {"middle button", {{Ev::Down, M, 5, 5}, {Ev::Up, M, 5, 5}}, 0, {false, false}},
        {"right release while left held", {{Ev::Down, L, 5, 5}, {Ev::Up, R, 5, 5}, {Ev::Up, L, 5, 5}}, 1,
         {true, true, false}},
        {"moves without a press", {{Ev::Move, L, 5, 5}, {Ev::Up, L, 5, 5}}, 0, {false, false}},
    };
    for (const Case& c : cases) {
        PressTracker t;
        int clicks = 0, captures = 0, releases = 0;
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            const Ev& e = c.events[i];
            // Move returns no step, so for that event s stays as constructed and the sums below
            // rely on its flags starting false.
            PressStep s;
            if (e.kind == Ev::Down) s = t.Press(e.button);
            if (e.kind == Ev::Double) s = t.Press(e.button, /*doubleClick=*/true);
            if (e.kind == Ev::Move) t.Move(e.x, e.y, W, H);
            if (e.kind == Ev::Up) s = t.Release(e.button, e.x, e.y, W, H);
            clicks += s.click;
            captures += s.capture;
            releases += s.releaseCapture;
            EXPECT_EQ(t.Down(), c.downAfter[i]) << c.name << ", event " << i;
        }
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(captures, releases) << c.name << ": every capture is released";
        // Down() cannot show that a press has ended: it also turns false while the pointer is
        // dragged outside, and comes back on return without a new press.
        EXPECT_FALSE(t.Held()) << c.name;
    }
}

// After Cancel a release well inside the area, at 5,5, must not click, because the press it would
// complete is gone.
TEST(PressTracker, LostCaptureForgetsThePress) {
    PressTracker t;
    t.Press(L);
    t.Cancel();
    EXPECT_FALSE(t.Held());
    EXPECT_FALSE(t.Release(L, 5, 5, W, H).click);
}

}  // namespace
}  // namespace ui
