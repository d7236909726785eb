#include "main_icon.h"

#include "icon_art.h"
#include "icotool.h"
#include "palette.h"

namespace tarnwick::icon {

namespace {

// icotool keeps an image at 8 bits only if it has no more than 256 colours,
// so these come in the fixed palette already, each pixel clear or opaque.
art::Rgba8Image in_palette(const art::Canvas& canvas) {
    art::Rgba8Image image{canvas.width(), canvas.height(), {}};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const art::Colour c = canvas.at(x, y);
            if (c.a < 0.5) {
                image.pixels.insert(image.pixels.end(), {0, 0, 0, 0});
            } else {
                const PaletteEntry e = nearest(c);
                image.pixels.insert(image.pixels.end(), {e.r, e.g, e.b, 255});
            }
        }
    }
    return image;
}

}  // namespace

art::Bytes main_icon_file() {
    std::vector<IcoSource> sources;
    for (const IconImage& im : kMainIconImages) {
        const art::Canvas canvas = draw_main_icon(im.size);
        const art::Rgba8Image pixels = im.bits_per_pixel == 8 ? in_palette(canvas) : art::to_rgba8(canvas);
        sources.push_back({art::png_file(pixels), im.bits_per_pixel});
    }
    return icotool_create(sources);
}

}  // namespace tarnwick::icon
