/*
 * Paints the icon in layers from back to front, so the order of the fill calls decides what stays
 * visible.
 */
#include "icon_art.h"

namespace tarnwick::icon {

art::Canvas draw_main_icon(int size) {
    using namespace art;
    // Drawn on a 48-unit grid and scaled, so every size shows the same picture.
    const double k = size / 48.0;
    Canvas c(size, size);
    c.fill(rounded_rect(1 * k, 2 * k, 47 * k, 47 * k, 8 * k), solid(grey(0.30)));
    // Lies 1.5 units inside the dark shape on all four sides, which leaves a rim of it showing; at
    // 16 pixels the rim is half a pixel wide.
    c.fill(rounded_rect(2.5 * k, 3.5 * k, 45.5 * k, 45.5 * k, 6.8 * k),
           vertical(3 * k, grey(0.74), 46 * k, grey(0.52)));
    c.fill(rounded_rect(5.5 * k, 4 * k, 42.5 * k, 38.5 * k, 5.5 * k), solid(grey(0.58)));
    c.fill(rounded_rect(6.5 * k, 4.5 * k, 41.5 * k, 37.5 * k, 4.5 * k),
           vertical(4 * k, grey(0.99), 38 * k, grey(0.84)));

    // Scaled like the coordinates, so the letter keeps its weight: 2.4 units are 1.2 pixels at
    // size 24.
    const double stroke = 2.4 * k;
    c.fill(unite({capsule(11 * k, 32 * k, 19 * k, 11 * k, stroke), capsule(19 * k, 11 * k, 27 * k, 32 * k, stroke),
                  capsule(14.5 * k, 25 * k, 23.5 * k, 25 * k, stroke * 0.85)}),
           solid(grey(0.15)));

    const Colour blue{0.13, 0.38, 0.85, 1.0};
    c.fill(unite({capsule(34.5 * k, 11.5 * k, 34.5 * k, 23 * k, 2.2 * k),
                  triangle(28.5 * k, 21.5 * k, 40.5 * k, 21.5 * k, 34.5 * k, 31 * k)}),
           solid(blue));
    return c;
}

}  // namespace tarnwick::icon
