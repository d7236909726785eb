#pragma once
// A small anti-aliasing rasteriser for the build-time artwork (icon, key cap).
// Shapes are inside-tests in pixel coordinates; each pixel is sampled on a
// fixed grid so the output is the same on every build.
#include <functional>
#include <vector>

namespace tarnwick::art {

struct Colour {
    double r = 0, g = 0, b = 0, a = 0;  // 0..1, straight (not premultiplied) alpha
};

constexpr Colour grey(double v, double a = 1.0) { return {v, v, v, a}; }

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Colour(double x, double y)>;

Shape rounded_rect(double x0, double y0, double x1, double y1, double radius);
Shape capsule(double ax, double ay, double bx, double by, double half_width);
Shape triangle(double ax, double ay, double bx, double by, double cx, double cy);
Shape rect(double x0, double y0, double x1, double y1);
Shape unite(std::vector<Shape> parts);

Paint solid(Colour c);
// Blends linearly from `top` at y0 to `bottom` at y1, clamped outside.
Paint vertical(double y0, Colour top, double y1, Colour bottom);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Pixels [x0, x1) x [y0, y1); a fill outside them changes nothing.
    struct Box {
        int x0, y0, x1, y1;
    };

    // Composites `paint` over the canvas where `shape` covers the pixel,
    // looking only at the pixels in `within` when it is given.
    void fill(const Shape& shape, const Paint& paint, const Box* within = nullptr);
    Colour at(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<Colour> premultiplied_;
};

}  // namespace tarnwick::art
