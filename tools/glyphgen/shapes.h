#pragma once
// Shapes the glyphs need beyond the canvas's own: discs, arcs of rings,
// rounded triangles and cut-outs, as inside-tests in the canvas's coordinates.
#include "canvas.h"

namespace tarnwick::glyph {

art::Shape disc(double cx, double cy, double r);
// The ring between the radii, from angle `from` clockwise to `to` (degrees,
// 0 pointing right, y growing downwards as on the canvas).
art::Shape ring_arc(double cx, double cy, double inner, double outer, double from, double to);
// A triangle whose corners are rounded by `r`, grown outwards by it.
art::Shape rounded_triangle(double ax, double ay, double bx, double by, double cx, double cy, double r);
art::Shape minus(art::Shape shape, art::Shape cut);

}  // namespace tarnwick::glyph
