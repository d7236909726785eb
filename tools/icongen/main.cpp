// icongen OUT.ico: writes the program's main icon.
// icongen --table: prints the icon's images, one "SIZE BITS" line each, in the order of its group.
#include <cstdio>
#include <exception>
#include <string_view>

#include "file_bytes.h"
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
        tarnwick::tools::WriteBytes(argv[1], main_icon_file());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
