#include "keycap_art.h"

#include "pixel_font.h"

namespace tarnwick::png {

art::Canvas draw_keycap() {
    using namespace art;
    Canvas c(kKeycapWidth, kKeycapHeight);
    // Outline, then the sloped sides, then the top face with its rim; the
    // sides show most below the face, as on a real key.
    c.fill(rounded_rect(0, 0, 65, 43, 6.5), solid(grey(0.45)));
    c.fill(rounded_rect(1, 1, 64, 42, 5.5), vertical(1, grey(0.86), 42, grey(0.66)));
    c.fill(rounded_rect(4, 1.5, 61, 35.5, 4.5), solid(grey(0.72)));
    c.fill(rounded_rect(5, 2, 60, 34.5, 3.8), vertical(2, grey(0.98), 34.5, grey(0.89)));

    const Colour ink = grey(0.22);
    draw_text(c, 9, 8, "Caps", ink);
    draw_text(c, 9, 19, "Lock", ink);
    // The key's indicator light, unlit.
    c.fill(rounded_rect(50, 6, 55, 9, 1.5), solid(grey(0.55)));
    return c;
}

}  // namespace tarnwick::png
