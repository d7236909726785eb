// icongen OUT.ico: writes the program's main icon.
// icongen --table: prints the icon's images, one "SIZE BITS" line each, in the order of its group.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string_view>

#include "main_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUT.ico | --table\n");
        return 2;
    }
    using namespace tarnwick::icon;
    if (std::string_view(argv[1]) == "--table") {
        for (const IconImage& im : kMainIconImages) std::printf("%d %d\n", im.size, im.bits_per_pixel);
        return 0;
    }
    try {
        const auto file = main_icon_file();
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "icongen: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
