// pnggen OUT.png: writes the key-cap picture of the toggle button.
#include <cstdio>
#include <exception>
#include <fstream>

#include "keycap_png.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pnggen OUT.png\n");
        return 2;
    }
    try {
        const auto file = tarnwick::png::keycap_png();
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "pnggen: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pnggen: %s\n", e.what());
        return 1;
    }
    return 0;
}
