#include "keycap_png.h"

#include "keycap_art.h"

namespace tarnwick::png {

namespace {

// Gamma 1/2.2, 72 dpi, and a fixed time so every build writes the same file.
constexpr art::PngTags kKeycapTags{45455, 2835, {2026, 1, 1, 12, 0, 0}};

}  // namespace

art::Bytes keycap_png() { return art::png_file(art::to_rgba8(draw_keycap()), &kKeycapTags); }

}  // namespace tarnwick::png
