#include "keycap_png.h"

#include <cmath>

#include "keycap_art.h"
#include "png_writer.h"

namespace tarnwick::png {

namespace {

Rgba8Image to_rgba8(const art::Canvas& canvas) {
    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    Rgba8Image image{canvas.width(), canvas.height(), {}};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const art::Colour c = canvas.at(x, y);
            if (byte(c.a) == 0) {
                image.pixels.insert(image.pixels.end(), {0, 0, 0, 0});
            } else {
                image.pixels.insert(image.pixels.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
            }
        }
    }
    return image;
}

}  // namespace

std::optional<Bytes> keycap_png() { return write_png(to_rgba8(draw_keycap()), Metadata{}, kKeycapFileSize); }

}  // namespace tarnwick::png
