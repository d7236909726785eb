/*
 * Paints small pictures as stacks of fills, where a later fill covers an earlier one, so the order
 * of the calls is part of each drawing. The usual pattern is a dark silhouette followed by a
 * lighter shape set inside it, and the margin left showing is the outline. Coordinates are in grid
 * units with y growing downwards, and a Grid turns them into pixels. The table at the end pairs
 * names and sizes with the drawing functions; nothing is painted until a caller invokes one, and
 * each such call returns a new canvas.
 */
#include "glyph_art.h"

#include "shapes.h"

namespace tarnwick::glyph {

namespace {

using namespace art;

constexpr Colour kInk = grey(0.22);
constexpr Colour kPaper{1.0, 1.0, 1.0, 1.0};
// In each hue the dark shade mainly serves for outlines, while the other two mostly end the
// gradients that fill them.
constexpr Colour kBlueDark{0.10, 0.27, 0.58, 1.0};
constexpr Colour kBlue{0.25, 0.52, 0.90, 1.0};
constexpr Colour kBlueLight{0.74, 0.85, 0.98, 1.0};
constexpr Colour kGreenDark{0.06, 0.38, 0.10, 1.0};
constexpr Colour kGreen{0.22, 0.72, 0.25, 1.0};
constexpr Colour kGreenLight{0.62, 0.92, 0.55, 1.0};
constexpr Colour kRedDark{0.55, 0.05, 0.04, 1.0};
constexpr Colour kRed{0.90, 0.20, 0.15, 1.0};
constexpr Colour kRedLight{1.0, 0.52, 0.42, 1.0};

// Every drawing is laid out on a 16-unit grid (32 for the large ones) and scaled to the glyph's size.
struct Grid {
    // Pixels per grid unit: a 16-pixel glyph on the 16-unit grid has 1, and at 32 pixels u(1.3) is
    // 2.6. Callers divide by 16.0 or 32.0 because integer division would drop the fraction, giving
    // 1 instead of 1.5 for size 24.
    double k;
    double operator()(double v) const { return v * k; }
};

// Here line is the outline's width in pixels, already scaled, so it is added outside u() and must
// not be passed through it.
void envelope(Canvas& c, Grid u, double line) {
    c.fill(rounded_rect(u(1), u(3), u(15), u(13), u(1.3)), solid(kBlueDark));
    // For size 16 and a line of 1 this spans (2, 4) to (14, 12), leaving one pixel of dark border
    // on each side.
    c.fill(rounded_rect(u(1) + line, u(3) + line, u(15) - line, u(13) - line, u(0.8)),
           vertical(u(3), kPaper, u(13), kBlueLight));
    // The folds below the flap first, then the flap over them.
    c.fill(unite({capsule(u(2.2), u(11.8), u(6.6), u(7.6), line * 0.4),
                  capsule(u(13.8), u(11.8), u(9.4), u(7.6), line * 0.4)}),
           solid(grey(0.55)));
    // Both strokes end at (8, 9), which closes the point of the flap.
    c.fill(unite({capsule(u(2), u(4.2), u(8), u(9), line * 0.55), capsule(u(8), u(9), u(14), u(4.2), line * 0.55)}),
           solid(kBlueDark));
}

Canvas send(int size) {
    Canvas c(size, size);
    envelope(c, {size / 16.0}, size / 16.0);
    return c;
}

Canvas send_large(int size) {
    Canvas c(size, size);
    // At 32 pixels the line is 1.5 wide; scaling in proportion, as send does, would make it 2.
    envelope(c, {size / 16.0}, size / 16.0 * 0.75);
    return c;
}

// A floppy disk: the body, a metal shutter at the top and a paper label below.
Canvas save(int size) {
    const Grid u{size / 16.0};
    Canvas c(size, size);
    c.fill(rounded_rect(u(1), u(1), u(15), u(15), u(1.6)), solid(kBlueDark));
    c.fill(rounded_rect(u(2), u(2), u(14), u(14), u(1)), vertical(u(2), kBlue, u(14), kBlueDark));
    c.fill(rect(u(4), u(2), u(12), u(7)), vertical(u(2), grey(0.95), u(7), grey(0.70)));
    // The slot takes the body's dark blue, so it reads as a hole through the shutter.
    c.fill(rect(u(9), u(3), u(11), u(6)), solid(kBlueDark));
    c.fill(rounded_rect(u(3), u(9), u(13), u(14), u(0.7)), solid(kPaper));
    c.fill(unite({rect(u(4), u(10), u(12), u(11)), rect(u(4), u(12), u(10), u(13))}), solid(grey(0.62)));
    return c;
}

Canvas print(int size) {
    const Grid u{size / 16.0};
    Canvas c(size, size);
    c.fill(rect(u(4), u(1), u(12), u(6.5)), solid(kInk));
    // The paper runs down to 6.5 like its outline, with no bottom margin, because the printer's
    // body starts at 5.5 and covers that edge.
    c.fill(rect(u(4.9), u(1.9), u(11.1), u(6.5)), solid(kPaper));
    c.fill(rounded_rect(u(1), u(5.5), u(15), u(11.8), u(1.6)), solid(kInk));
    c.fill(rounded_rect(u(1.9), u(6.4), u(14.1), u(10.9), u(0.9)), vertical(u(6), grey(0.88), u(11), grey(0.58)));
    c.fill(disc(u(12.3), u(8), u(0.8)), solid(kGreen));
    // Painted after the body, which reaches down to 11.8, so this sheet seems to come out of its
    // front.
    c.fill(rect(u(3.6), u(9.4), u(12.4), u(15)), solid(kInk));
    c.fill(rect(u(4.5), u(10.3), u(11.5), u(14.2)), solid(kPaper));
    c.fill(unite({capsule(u(5.7), u(11.7), u(10.3), u(11.7), u(0.35)), capsule(u(5.7), u(13), u(8.8), u(13), u(0.35))}),
           solid(kBlue));
    return c;
}

Canvas show(int size) {
    const Grid u{size / 16.0};
    Canvas c(size, size);
    // A page with lines of text, and a magnifier over its lower corner.
    const Shape page = minus(rect(u(2), u(0.8), u(12), u(15.2)), triangle(u(8.8), u(0.5), u(12.3), u(0.5), u(12.3), u(4)));
    c.fill(page, solid(grey(0.40)));
    // The corner cut moves inwards with the sides. Its edge goes from y = x - 8.3 to y = x - 7,
    // about 0.92 units measured across, which matches the 0.9 margin elsewhere.
    c.fill(minus(rect(u(2.9), u(1.7), u(11.1), u(14.3)), triangle(u(8.2), u(1.2), u(11.6), u(1.2), u(11.6), u(4.6))),
           solid(kPaper));
    c.fill(triangle(u(8.8), u(0.8), u(8.8), u(4), u(12), u(4)), solid(grey(0.55)));
    c.fill(unite({capsule(u(4.3), u(4), u(7.3), u(4), u(0.4)), capsule(u(4.3), u(6.3), u(9.8), u(6.3), u(0.4)),
                  capsule(u(4.3), u(8.6), u(7), u(8.6), u(0.4))}),
           solid(kBlue));
    // The handle starts about 3.25 units from the lens centre, inside the 3.6 radius of the disc
    // painted next, so the joint is hidden.
    c.fill(capsule(u(11.6), u(11.6), u(14.6), u(14.6), u(1.2)), solid(kInk));
    c.fill(disc(u(9.3), u(9.3), u(3.6)), solid(kInk));
    c.fill(disc(u(9.3), u(9.3), u(2.5)), vertical(u(6.8), kBlueLight, u(11.8), kBlue));
    // The glint is partly transparent, letting some of the lens colour through.
    c.fill(capsule(u(8.2), u(8.1), u(9.1), u(7.6), u(0.45)), solid(Colour{1, 1, 1, 0.85}));
    return c;
}

// The tip's x position, right, is in grid units, unlike the line width given to envelope.
void play(Canvas& c, Grid u, double right, Colour dark, Colour top, Colour bottom) {
    c.fill(rounded_triangle(u(3.2), u(2.4), u(3.2), u(13.6), u(right), u(8), u(1.3)), solid(dark));
    // The left side moves in by 1.1 units but the tip by 2.7, since a sharp corner has to retreat
    // further to leave a margin along the slanted edges. A tip at 13.8 gives an inner one at 11.1.
    c.fill(rounded_triangle(u(4.3), u(4.3), u(4.3), u(11.7), u(right - 2.7), u(8), u(0.5)),
           vertical(u(3), top, u(13), bottom));
}

Canvas continue_app(int size) {
    Canvas c(size, size);
    play(c, {size / 16.0}, 13.8, kGreenDark, kGreenLight, kGreen);
    return c;
}

Canvas cant_continue(int size) {
    const Grid u{size / 16.0};
    Canvas c(size, size);
    // The continue glyph in grey, stopped by a red bar.
    play(c, u, 11.2, grey(0.45), grey(0.86), grey(0.66));
    // The bar starts at 11.6, just beyond the triangle's tip at 11.2; the continue glyph's tip at
    // 13.8 would run under it.
    c.fill(rounded_rect(u(11.6), u(2), u(15), u(14), u(1)), solid(kRedDark));
    c.fill(rounded_rect(u(12.5), u(2.9), u(14.1), u(13.1), u(0.4)), vertical(u(3), kRedLight, u(13), kRed));
    return c;
}

Canvas restart(int size) {
    const Grid u{size / 16.0};
    Canvas c(size, size);
    // Three quarters of a circle, clockwise from the right round to the top,
    // where the head points on into the open quarter.
    const double cx = u(7.5), cy = u(8.5);
    // Angles are in degrees, with 0 at the right and 270 at the top.
    c.fill(ring_arc(cx, cy, u(3.2), u(6.4), 2, 272), solid(kBlueDark));
    c.fill(rounded_triangle(u(7.5), u(1), u(7.5), u(7.4), u(11.6), u(4.2), u(0.6)), solid(kBlueDark));
    // Starting at 8 degrees instead of 2 leaves about half a unit of dark outline across the tail.
    // The other end needs no such gap, as it runs into the arrowhead. This fill follows the dark
    // head so that no dark edge separates shaft and head.
    c.fill(ring_arc(cx, cy, u(4.1), u(5.5), 8, 272), vertical(u(2), kBlueLight, u(15), kBlue));
    c.fill(triangle(u(7), u(2.2), u(7), u(6.2), u(10), u(4.2)), solid(kBlueLight));
    return c;
}

Canvas close_app(int size) {
    const Grid u{size / 16.0};
    Canvas c(size, size);
    c.fill(unite({capsule(u(3.6), u(3.6), u(12.4), u(12.4), u(2.3)), capsule(u(12.4), u(3.6), u(3.6), u(12.4), u(2.3))}),
           solid(kRedDark));
    // Both dark strokes are down before either light one, so no outline cuts across the middle of
    // the cross.
    c.fill(unite({capsule(u(3.6), u(3.6), u(12.4), u(12.4), u(1.4)), capsule(u(12.4), u(3.6), u(3.6), u(12.4), u(1.4))}),
           vertical(u(2), kRedLight, u(14), kRed));
    return c;
}

Canvas warning_big(int size) {
    const Grid u{size / 32.0};
    Canvas c(size, size);
    c.fill(rounded_triangle(u(16), u(3.2), u(2.6), u(27.6), u(29.4), u(27.6), u(2.2)), solid(Colour{0.45, 0.28, 0.0, 1}));
    c.fill(rounded_triangle(u(16), u(6.4), u(5.2), u(26), u(26.8), u(26), u(1.2)),
           vertical(u(5), Colour{1.0, 0.90, 0.35, 1}, u(27), Colour{0.97, 0.66, 0.05, 1}));
    c.fill(capsule(u(16), u(11.5), u(16), u(18.8), u(1.9)), solid(kInk));
    c.fill(disc(u(16), u(23.3), u(1.95)), solid(kInk));
    return c;
}

Canvas please_wait(int size) {
    const Grid u{size / 32.0};
    Canvas c(size, size);
    const Colour wood{0.50, 0.30, 0.12, 1}, woodLight{0.78, 0.55, 0.30, 1}, sand{0.93, 0.74, 0.35, 1};
    // The glass: two bulbs meeting at the neck, with sand above and a pile below.
    const Shape glass = unite({rounded_triangle(u(9.2), u(5.5), u(22.8), u(5.5), u(16), u(16), u(0.8)),
                               rounded_triangle(u(16), u(16), u(9.2), u(26.5), u(22.8), u(26.5), u(0.8))});
    c.fill(glass, solid(grey(0.35)));
    // The clear parts stop at 15.2 and 16.8 while the outer bulbs meet at 16, which keeps the neck
    // dark until the falling sand is drawn through it.
    c.fill(unite({triangle(u(10.6), u(6.2), u(21.4), u(6.2), u(16), u(15.2)),
                  triangle(u(16), u(16.8), u(10.6), u(25.8), u(21.4), u(25.8))}),
           solid(Colour{0.86, 0.94, 1.0, 1}));
    c.fill(triangle(u(12.6), u(10.2), u(19.4), u(10.2), u(16), u(15.4)), solid(sand));
    // The stream ends at 23, below the pile's peak at 21.2, so the two join without a gap.
    c.fill(capsule(u(16), u(15.4), u(16), u(23), u(0.45)), solid(sand));
    c.fill(triangle(u(11.4), u(25.8), u(20.6), u(25.8), u(16), u(21.2)), solid(sand));
    // The frame: two posts and the boards at the ends.
    c.fill(unite({capsule(u(7.6), u(5), u(7.6), u(27), u(1.1)), capsule(u(24.4), u(5), u(24.4), u(27), u(1.1))}),
           solid(wood));
    // Each y is the top of a board 4 units high, giving 2 to 6 and 26 to 30. Drawn last, the
    // boards cover the ends of the posts and of the glass.
    for (double y : {2.0, 26.0}) {
        c.fill(rounded_rect(u(5), u(y), u(27), u(y + 4), u(1.4)), solid(wood));
        c.fill(rounded_rect(u(5.9), u(y + 0.9), u(26.1), u(y + 2.2), u(0.6)), solid(woodLight));
    }
    return c;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its order is also the order of the columns in the preview sheet.
const std::vector<Glyph>& glyphs() {
    static const std::vector<Glyph> all{
        {"CRISEND", 16, send},
        {"CRISAVE", 16, save},
        {"CRIPRINT", 16, print},
        {"CRISHOW", 16, show},
        {"CRICONTINUE", 16, continue_app},
        {"CRIRESTART", 16, restart},
        {"CRICLOSE", 16, close_app},
        {"CRICANTCONTINUE", 16, cant_continue},
        {"CRIBIG", 32, warning_big},
        {"CRIPLWAIT", 32, please_wait},
        {"CRISEND32", 32, send_large},
    };
    return all;
}

}  // namespace tarnwick::glyph
