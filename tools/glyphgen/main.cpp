// glyphgen DIR: draws the crash reporter's glyphs into DIR as NAME.bmp.
// glyphgen --preview DIR: writes them enlarged as NAME.png and sheet.png, to look at.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "bmp_file.h"
#include "file_bytes.h"
#include "glyph_art.h"
#include "preview.h"

int main(int argc, char** argv) {
    using namespace tarnwick::glyph;
    using tarnwick::tools::WriteBytes;
    const bool preview = argc == 3 && std::string(argv[1]) == "--preview";
    if (argc != 2 && !preview) {
        std::fprintf(stderr, "usage: glyphgen DIR\n       glyphgen --preview DIR\n");
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[argc - 1];
        std::filesystem::create_directories(dir);
        for (const Glyph& g : glyphs()) {
            if (preview)
                WriteBytes(dir / (g.name + ".png"), enlarged_png(g.draw(g.size), 256 / g.size));
            else
                WriteBytes(dir / (g.name + ".bmp"), bmp_file(g.draw(g.size)));
        }
        if (preview) WriteBytes(dir / "sheet.png", sheet_png(glyphs(), 3));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "glyphgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
