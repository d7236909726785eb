/*
 * Renders glyphs enlarged on opaque backgrounds and encodes them as PNG, either one by one or
 * together on a sheet. Both entry points make a blank image and let draw() repeat the glyph's
 * pixels as square blocks, asking a callback for the background under each screen pixel.
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tarnwick::glyph {

namespace {

art::Colour over(const art::Colour& top, const art::Colour& under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1.0};
}

void put(art::Rgba8Image& image, int x, int y, const art::Colour& c) {
    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // There is no bounds check, so x and y must lie inside the image.
    std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = 255;
}

art::Rgba8Image blank(int width, int height, const art::Colour& fill) {
    art::Rgba8Image image{width, height, art::Bytes(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) put(image, x, y, fill);
    return image;
}

// Draws `glyph` with its pixels `scale` wide at (left, top), over what `under` gives for each screen pixel.
void draw(art::Rgba8Image& image, const art::Canvas& glyph, int left, int top, int scale,
          const std::function<art::Colour(int, int)>& under) {
    for (int y = 0; y < glyph.height() * scale; ++y)
        for (int x = 0; x < glyph.width() * scale; ++x)
            put(image, left + x, top + y, over(glyph.at(x / scale, y / scale), under(left + x, top + y)));
}

}  // namespace

art::Bytes enlarged_png(const art::Canvas& glyph, int scale) {
    art::Rgba8Image image = blank(glyph.width() * scale, glyph.height() * scale, {});
    // The checkerboard has 8-pixel squares in image coordinates, whatever the scale: (0, 0) is
    // white, (8, 0) grey and (8, 8) white again.
    draw(image, glyph, 0, 0, scale, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? art::grey(0.80) : art::grey(1.0); });
    return art::png_file(image);
}

art::Bytes sheet_png(const std::vector<Glyph>& all, int scale) {
    const art::Colour face = art::grey(0xF0 / 255.0), white = art::grey(1.0);
    constexpr int kCell = 40, kRows = 2;
    // Eleven glyphs at scale 3 make an image of 1320 by 240.
    art::Rgba8Image image = blank(static_cast<int>(all.size()) * kCell * scale, kRows * kCell * scale, face);
    for (int row = 0; row < kRows; ++row) {
        const art::Colour back = row == 0 ? face : white;
        for (int y = 0; y < kCell * scale; ++y)
            for (int x = 0; x < image.width; ++x) put(image, x, row * kCell * scale + y, back);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const art::Canvas glyph = all[i].draw(all[i].size);
            // Centres the glyph in its cell before scaling: a 16-pixel glyph has a margin of 12,
            // so the second column starts at (40 + 12) * 3 = 156. Sizes must not exceed kCell, or
            // the blocks would leave the cell and possibly the image.
            const int left = (static_cast<int>(i) * kCell + (kCell - all[i].size) / 2) * scale;
            const int top = (row * kCell + (kCell - all[i].size) / 2) * scale;
            draw(image, glyph, left, top, scale, [&](int, int) { return back; });
        }
    }
    return art::png_file(image);
}

}  // namespace tarnwick::glyph
