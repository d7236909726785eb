#pragma once
// Enlarged pictures of the glyphs for a person to look at: each glyph over a
// checkerboard (so its transparency shows), and a sheet of all of them at
// their own size on a dialog's grey and on white, then enlarged.
#include <vector>

#include "glyph_art.h"
#include "png_file.h"

namespace tarnwick::glyph {

art::Bytes enlarged_png(const art::Canvas& glyph, int scale);
art::Bytes sheet_png(const std::vector<Glyph>& all, int scale);

}  // namespace tarnwick::glyph
