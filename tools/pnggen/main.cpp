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
        using namespace tarnwick::png;
        const auto file = keycap_png();
        if (!file) {
            std::fprintf(stderr, "pnggen: the picture does not fit in %zu bytes\n", kKeycapFileSize);
            return 1;
        }
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(file->data()), static_cast<std::streamsize>(file->size()));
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
