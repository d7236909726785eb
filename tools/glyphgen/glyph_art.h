#pragma once
// The crash reporter's glyphs: the buttons' 16-pixel pictures, the box's
// icon, the please-wait picture and the larger send picture.
#include <string>
#include <vector>

#include "canvas.h"

namespace tarnwick::glyph {

struct Glyph {
    std::string name;  // the bitmap resource's name
    int size;          // square, in pixels
    art::Canvas (*draw)(int size);
};

const std::vector<Glyph>& glyphs();

}  // namespace tarnwick::glyph
