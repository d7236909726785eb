// file_check_bench PROGRAM.exe: how long the start-up file check takes on a
// program file, with that program's own calibration. Prints figures; not a test.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "file_check_against.h"
#include "resource_bytes.h"
#include "win32/handles.h"

// Exit code 2 is wrong usage and 1 no calibration; once the runs are done it is 0, whatever the
// check found.
int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: file_check_bench PROGRAM.exe\n");
        return 2;
    }
    // Loaded as data, so none of the program's code runs, yet its resources can be read.
    const win32::unique_hmodule program(
        ::LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    // A program that cannot be loaded ends up as nullopt too.
    const auto calibration = program ? crashrep::AsCalibration(crashrep::ResourceBytes(
                                           program.get(), L"CALIBRATE", crashrep::kCrashRepResourceType))
                                     : std::nullopt;
    if (!calibration) {
        std::fprintf(stderr, "file_check_bench: no CALIBRATE in %ls\n", argv[1]);
        return 1;
    }
    // Indexed by the FileCheck value, so the order must follow that enumeration.
    const char* names[] = {"intact", "damaged", "not stamped"};
    std::vector<double> times;
    crashrep::FileCheck result{};
    // The first run is kept apart, since it may have to read from the disk what later runs find in
    // the file cache.
    for (int run = 0; run < 21; ++run) {
        const auto start = std::chrono::steady_clock::now();
        result = crashrep::CheckFileAgainst(argv[1], *calibration);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double first = times.front();
    // Sorting starts at index 1 and leaves the first run alone. 21 / 2 + 1 is 11, the upper of the
    // two middle values among indexes 1 to 20.
    std::sort(times.begin() + 1, times.end());
    std::printf("file check of %ls: %s; first run %.2f ms, median of 20 more %.2f ms\n", argv[1],
                names[static_cast<int>(result)], first, times[times.size() / 2 + 1]);
    return 0;
}
