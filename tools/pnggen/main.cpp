// pnggen OUT.png: writes the key-cap picture of the toggle button.
#include <cstdio>
#include <exception>

#include "file_bytes.h"
#include "keycap_png.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pnggen OUT.png\n");
        return 2;
    }
    try {
        tarnwick::tools::WriteBytes(argv[1], tarnwick::png::keycap_png());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pnggen: %s\n", e.what());
        return 1;
    }
    return 0;
}
