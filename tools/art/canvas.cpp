/*
 * Turns geometric inside-tests into anti-aliased pixels. The shape and paint makers return
 * closures that hold copies of their parameters; Canvas::fill samples a shape inside each pixel,
 * asks the paint for one colour at the pixel's centre and composites it over what earlier fills
 * left, so the order of fills matters. The canvas keeps premultiplied colour, and Canvas::at turns
 * it back into straight alpha.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarnwick::art {

namespace {

constexpr int kGrid = 8;  // samples per pixel along each axis

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Twice the signed area of the triangle a, b, p: the sign tells the side of the line a-b on which
// p lies, and 0 means on the line.
double cross(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

Shape rounded_rect(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // The nearest point of the rectangle shrunk by the radius; only near the corners do both
        // dx and dy differ from 0. std::clamp needs its bounds in order, so the radius may be at
        // most half of the shorter side.
        const double cx = std::clamp(x, x0 + radius, x1 - radius);
        const double cy = std::clamp(y, y0 + radius, y1 - radius);
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape capsule(double ax, double ay, double bx, double by, double half_width) {
    return [=](double x, double y) {
        const double vx = bx - ax, vy = by - ay;
        // Limiting the projection to the segment's ends is what rounds the caps. The two ends must
        // differ, or this divides by zero.
        const double t = clamp01(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy));
        const double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= half_width * half_width;
    };
}

Shape triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        const double d1 = cross(ax, ay, bx, by, x, y);
        const double d2 = cross(bx, by, cx, cy, x, y);
        const double d3 = cross(cx, cy, ax, ay, x, y);
        const bool has_neg = d1 < 0 || d2 < 0 || d3 < 0;
        const bool has_pos = d1 > 0 || d2 > 0 || d3 > 0;
        // Either winding works, as only mixed signs mean outside; a point on an edge counts as
        // inside.
        return !(has_neg && has_pos);
    };
}

Shape rect(double x0, double y0, double x1, double y1) {
    // Half-open, so rectangles that share an edge never both claim a sample.
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape unite(std::vector<Shape> parts) {
    return [parts = std::move(parts)](double x, double y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Shape& s) { return s(x, y); });
    };
}

Paint solid(Colour c) {
    return [=](double, double) { return c; };
}

Paint vertical(double y0, Colour top, double y1, Colour bottom) {
    return [=](double, double y) {
        const double t = clamp01((y - y0) / (y1 - y0));
        return Colour{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                      top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width) * height) {}

void Canvas::fill(const Shape& shape, const Paint& paint, const Box* within) {
    Box box{0, 0, width_, height_};
    if (within != nullptr) {
        // Clipping keeps the index into premultiplied_ in range; a box wholly outside leaves the
        // loops nothing to do.
        box = {std::max(within->x0, 0), std::max(within->y0, 0), std::min(within->x1, width_),
               std::min(within->y1, height_)};
    }
    for (int py = box.y0; py < box.y1; ++py) {
        for (int px = box.x0; px < box.x1; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    if (shape(px + (sx + 0.5) / kGrid, py + (sy + 0.5) / kGrid)) ++hits;
                }
            }
            if (hits == 0) continue;
            const Colour c = paint(px + 0.5, py + 0.5);
            // Coverage scales the alpha: 32 hits of 64 with alpha 1 give 0.5.
            const double a = c.a * hits / (kGrid * kGrid);
            Colour& d = premultiplied_[static_cast<std::size_t>(py) * width_ + px];
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

Colour Canvas::at(int x, int y) const {
    const Colour& p = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
    // Avoids dividing by zero where nothing has been painted.
    if (p.a <= 0) return {};
    return {clamp01(p.r / p.a), clamp01(p.g / p.a), clamp01(p.b / p.a), clamp01(p.a)};
}

}  // namespace tarnwick::art
