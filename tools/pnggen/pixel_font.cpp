/*
 * Prints text by looking up each character's glyph and filling one canvas square for every '#' in
 * it. Table and loops depend on each other: a glyph has kAscent + kDescent strings, and draw_text
 * reads kGlyphWidth characters from each. A character without a glyph throws, and the letters
 * before it are then already on the canvas.
 */
#include "pixel_font.h"

#include <array>
#include <stdexcept>
#include <string>

namespace tarnwick::png {

namespace {

struct Glyph {
    char ch;
    std::array<const char*, kAscent + kDescent> rows;
};

// The last two rows lie below the baseline; only 'p' uses them.
constexpr std::array<Glyph, 8> kGlyphs = {{
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###.", ".....", "....."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####", ".....", "....."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", ".....", "....."}},
    {'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###.", ".....", "....."}},
    {'k', {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#.", ".....", "....."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####.", ".....", "....."}},
}};

const Glyph& glyph(char ch) {
    for (const Glyph& g : kGlyphs) {
        if (g.ch == ch) return g;
    }
    throw std::invalid_argument(std::string("no glyph for '") + ch + "'");
}

}  // namespace

void draw_text(art::Canvas& canvas, int x, int y, std::string_view text, art::Colour ink) {
    const art::Paint paint = art::solid(ink);
    for (char ch : text) {
        const Glyph& g = glyph(ch);
        for (int row = 0; row < kAscent + kDescent; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (g.rows[row][col] != '#') continue;
                const art::Canvas::Box dot{x + col, y + row, x + col + 1, y + row + 1};
                canvas.fill(art::rect(dot.x0, dot.y0, dot.x1, dot.y1), paint, &dot);
            }
        }
        // x is a copy, so moving it does not affect the caller: text at 9 puts its letters at 9,
        // 15, 21 and so on.
        x += kGlyphAdvance;
    }
}

}  // namespace tarnwick::png
