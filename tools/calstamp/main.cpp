// calstamp EXE CALIBRATE: stamps EXE's checksum into its CALIBRATE resource,
// whose unstamped bytes (as linked) the file CALIBRATE holds.
// calstamp --check EXE CALIBRATE: the program's own start-up check on the
// file, with the stamped calibration as the exe's loaded image would give it.
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "calibration_file.h"
#include "file_bytes.h"
#include "stamp.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using tarnwick::tools::ReadBytes;
using tarnwick::tools::ReadCalibration;

int StampFile(const std::string& exe, const std::string& calibrate) {
    Bytes file = ReadBytes(exe);
    const std::uint32_t crc = tarnwick::calstamp::Stamp(file, crashrep::MarkerOf(ReadCalibration(calibrate)));
    tarnwick::tools::WriteBytes(exe, file);
    std::printf("calstamp: %s: checksum %08x\n", exe.c_str(), static_cast<unsigned>(crc));
    return 0;
}

int CheckFile(const std::string& exe, const std::string& calibrate) {
    const auto unstamped = ReadCalibration(calibrate);
    const auto start = std::chrono::steady_clock::now();
    const Bytes file = ReadBytes(exe);
    // What the loaded image holds: the marker and the checksum stamped beside it.
    const std::vector<std::size_t> at = crashrep::FindAll(file, std::span(unstamped).first(crashrep::kMarkerSize));
    if (at.size() != 1) throw std::runtime_error("the marker occurs " + std::to_string(at.size()) + " times");
    const auto stamped = *crashrep::AsCalibration(std::span(file).subspan(at.front(), crashrep::kCalibrationSize));
    const crashrep::FileCheck result = crashrep::CheckFileBytes(file, stamped);
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const char* names[] = {"intact", "damaged", "not stamped"};
    std::printf("calstamp: %s: %s (%zu bytes, %.2f ms)\n", exe.c_str(), names[static_cast<int>(result)], file.size(),
                took);
    return result == crashrep::FileCheck::Intact ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 2) return StampFile(a[0], a[1]);
        if (a.size() == 3 && a[0] == "--check") return CheckFile(a[1], a[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "calstamp: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: calstamp EXE CALIBRATE\n       calstamp --check EXE CALIBRATE\n");
    return 2;
}
