// peinspect FILE list                         type, name, language and size of each resource
// peinspect FILE dump TYPE NAME LANG OUT      writes one resource's bytes to OUT
// peinspect FILE check-tarnwick ARCH          checks the program's own resources (ARCH X86 or amd64)
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "pe_file.h"
#include "tarnwick_check.h"

namespace {

// Returns 2, which lets a caller tell a wrong command line from a failed operation, which gives 1.
int usage() {
    std::fprintf(stderr,
                 "usage: peinspect FILE list\n"
                 "       peinspect FILE dump TYPE NAME LANG OUT\n"
                 "       peinspect FILE check-tarnwick X86|amd64\n");
    return 2;
}

// The type and name are printed in the form that `dump` takes them, so a line of this output can
// supply its arguments. A character outside ASCII appears as '?', and such a name does not lead
// back to its resource.
int list(const tarnwick::pe::PeImage& image) {
    std::printf("machine 0x%04x subsystem %u %s\n", image.machine, image.subsystem, image.is_64bit ? "PE32+" : "PE32");
    for (const auto& r : image.resources) {
        std::printf("%s %s %u %zu\n", r.type.text().c_str(), r.name.text().c_str(), r.lang, r.data.size());
    }
    return 0;
}

// Expects args to point at TYPE, so args[0] to args[3] are TYPE, NAME, LANG and OUT. A TYPE of 10
// is compared as a number, while MAINICON is compared as a string.
int dump(const tarnwick::pe::PeImage& image, char** args) {
    using tarnwick::pe::ResId;
    const ResId type = ResId::parse(args[0]), name = ResId::parse(args[1]);
    // Throws when the text does not start with a number; main turns that into an error message.
    const unsigned long lang = std::stoul(args[2]);
    for (const auto& r : image.resources) {
        // The first match in directory order is written and ends the search. OUT is opened only
        // here, so a resource that is not found leaves an existing file untouched.
        if (r.type == type && r.name == name && r.lang == lang) {
            std::ofstream out(args[3], std::ios::binary);
            out.write(reinterpret_cast<const char*>(r.data.data()), static_cast<std::streamsize>(r.data.size()));
            return out ? 0 : 1;
        }
    }
    std::fprintf(stderr, "peinspect: no resource %s %s %lu\n", args[0], args[1], lang);
    return 1;
}

// Prints the failures before the total, and succeeds only when there are none.
int check(const tarnwick::pe::PeImage& image, const std::string& arch) {
    const auto report = tarnwick::pe::check_tarnwick(image, arch);
    for (const auto& f : report.failures) std::printf("FAILED: %s\n", f.c_str());
    std::printf("%d checks, %zu failed\n", report.checks, report.failures.size());
    return report.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[2];
    try {
        // The file is read and parsed before the command is looked at, so an unreadable file is
        // reported even when the command is unknown.
        const auto image = tarnwick::pe::parse_pe(tarnwick::pe::read_file(argv[1]));
        if (command == "list" && argc == 3) return list(image);
        if (command == "dump" && argc == 7) return dump(image, argv + 3);
        if (command == "check-tarnwick" && argc == 4) return check(image, argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "peinspect: %s\n", e.what());
        return 1;
    }
    return usage();
}
