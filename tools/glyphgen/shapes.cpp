/*
 * Each shape is a lambda holding copies of its parameters or of the shapes it combines, so it
 * stays usable after the function that built it returns.
 */
#include "shapes.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tarnwick::glyph {

art::Shape disc(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

art::Shape ring_arc(double cx, double cy, double inner, double outer, double from, double to) {
    // Wraps the turn into 0 up to 360: from 300 to 60 is -240, which becomes 120. The second fmod
    // brings turns that were not negative back below 360.
    const double span = std::fmod(std::fmod(to - from, 360.0) + 360.0, 360.0);
    return [=](double x, double y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 < inner * inner || d2 > outer * outer) return false;
        const double angle = std::atan2(y - cy, x - cx) * 180.0 / std::numbers::pi;
        // Measured from `from` and wrapped the same way, so an arc across 0 degrees needs no
        // special case: angle 10 lies 70 along an arc from 300.
        const double along = std::fmod(std::fmod(angle - from, 360.0) + 360.0, 360.0);
        return along <= span;
    };
}

art::Shape rounded_triangle(double ax, double ay, double bx, double by, double cx, double cy, double r) {
    return art::unite({art::triangle(ax, ay, bx, by, cx, cy), art::capsule(ax, ay, bx, by, r),
                       art::capsule(bx, by, cx, cy, r), art::capsule(cx, cy, ax, ay, r)});
}

art::Shape minus(art::Shape shape, art::Shape cut) {
    return [shape = std::move(shape), cut = std::move(cut)](double x, double y) { return shape(x, y) && !cut(x, y); };
}

}  // namespace tarnwick::glyph
