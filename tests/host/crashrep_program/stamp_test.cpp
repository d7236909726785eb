/*
 * Checks that Stamp puts a file's checksum beside its calibration marker, and that it throws and
 * leaves the file as it was unless exactly one unstamped calibration is present. FileWith makes
 * the input, Stamp edits it in place, and CheckFileBytes confirms the result the way a later check
 * of the file would.
 */
#include <gtest/gtest.h>

#include <random>

#include "stamp.h"

namespace tarnwick::calstamp {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr crashrep::CalibrationMarker kMarker{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Fills 8192 bytes from a generator with a fixed seed, so each run sees the same file, then copies
// a calibration with checksum 0 to each given offset. An empty list leaves only the random bytes.
Bytes FileWith(const std::vector<std::size_t>& places) {
    std::mt19937 random(11);
    Bytes file(8192);
    for (auto& v : file) v = static_cast<std::uint8_t>(random());
    const crashrep::CalibrationBytes unstamped = crashrep::MakeCalibration(kMarker, 0);
    for (std::size_t at : places) std::copy(unstamped.begin(), unstamped.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
}

TEST(Stamp, WritesTheChecksumBesideTheMarkerAndTheFileThenChecksIntact) {
    Bytes file = FileWith({5000});
    const Bytes before = file;
    const std::uint32_t crc = Stamp(file, kMarker);
    EXPECT_EQ(crc, crashrep::FileCrcWithout(before, 5000));
    const crashrep::CalibrationBytes stamped = crashrep::MakeCalibration(kMarker, crc);
    EXPECT_TRUE(std::equal(stamped.begin(), stamped.end(), file.begin() + 5000));
    // Only the four bytes of the checksum changed.
    for (std::size_t i = 0; i < file.size(); ++i) {
        // The 16-byte marker takes 5000 to 5015, so the checksum occupies 5016 to 5019.
        if (i < 5016 || i >= 5020) {
            ASSERT_EQ(file[i], before[i]) << i;
        }
    }
    EXPECT_EQ(crashrep::CheckFileBytes(file, stamped), crashrep::FileCheck::Intact);
}

TEST(Stamp, RefusesAFileWithoutTheUnstampedCalibrationOrWithTwo) {
    for (const auto& places : {std::vector<std::size_t>{}, std::vector<std::size_t>{100, 6000}}) {
        Bytes file = FileWith(places);
        const Bytes before = file;
        EXPECT_THROW(Stamp(file, kMarker), StampError);
        EXPECT_EQ(file, before);
    }
    // Stamped once, the file holds no unstamped calibration any more.
    Bytes file = FileWith({100});
    Stamp(file, kMarker);
    EXPECT_THROW(Stamp(file, kMarker), StampError);
}

}  // namespace
}  // namespace tarnwick::calstamp
