/*
 * Checks the calibration, 20 bytes in a program file made of a 16-byte marker and a CRC-32, and
 * the test of a file against it. The checksum is taken with those 20 bytes read as zeros, so
 * writing it into the file doesn't alter it. CheckFileBytes looks at a whole file and
 * FileCheckStream at pieces fed in order, and both have to come to the same result. Files are
 * noise stamped by StampedFile, then damaged in various places.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

#include "calibration.h"

namespace crashrep {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr CalibrationMarker kMarker{0x48, 0xfa, 0xe1, 0xc7, 0x24, 0x5b, 0x29, 0x2a,
                                    0xbe, 0x38, 0x9a, 0xce, 0xc5, 0xc9, 0xf1, 0x46};

// The C++ standard fixes the sequence of std::mt19937, so a seed gives the same bytes on every
// platform and a failure can be repeated.
Bytes Noise(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes b(n);
    for (auto& v : b) v = static_cast<std::uint8_t>(random());
    return b;
}

std::uint32_t Crc(const Bytes& b) { return static_cast<std::uint32_t>(crc32(0, b.data(), static_cast<uInt>(b.size()))); }

// A program file of noise with the calibration at `at`, stamped as the build does.
Bytes StampedFile(std::size_t at) {
    Bytes file = Noise(4096, 7);
    // The first copy holds the place with a checksum of 0. Because FileCrcWithout reads these 20
    // bytes as zeros, its result still fits after the stamped bytes have replaced them.
    const CalibrationBytes unstamped = MakeCalibration(kMarker, 0);
    std::copy(unstamped.begin(), unstamped.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    const CalibrationBytes stamped = MakeCalibration(kMarker, FileCrcWithout(file, at));
    std::copy(stamped.begin(), stamped.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
}

TEST(Calibration, HoldsTheMarkerThenTheChecksumLittleEndian) {
    const CalibrationBytes c = MakeCalibration(kMarker, 0x81f5005e);
    EXPECT_TRUE(std::equal(kMarker.begin(), kMarker.end(), c.begin()));
    EXPECT_EQ((Bytes{c.begin() + 16, c.end()}), (Bytes{0x5e, 0x00, 0xf5, 0x81}));
    EXPECT_EQ(MarkerOf(c), kMarker);
    EXPECT_EQ(StampedCrc(c), 0x81f5005eu);
    EXPECT_EQ(AsCalibration(c), c);
    // Exactly 20 bytes make a calibration; 19 and 21 both give an empty result.
    EXPECT_FALSE(AsCalibration(std::span(c).first(19)));
    EXPECT_FALSE(AsCalibration(Bytes(21)));
}

// The hits at 0 and 1 share a byte, so the search may move on by just one byte after a hit. An
// empty pattern finds nothing instead of matching everywhere.
TEST(Calibration, FindsEveryOccurrenceOverlappingOrNot) {
    const Bytes file{1, 1, 1, 2, 1, 1};
    EXPECT_EQ(FindAll(file, Bytes{1, 1}), (std::vector<std::size_t>{0, 1, 4}));
    EXPECT_TRUE(FindAll(file, Bytes{3}).empty());
    EXPECT_TRUE(FindAll(file, Bytes{}).empty());
}

TEST(Calibration, TheChecksumReadsTheCalibrationAsZeros) {
    for (std::size_t at : {std::size_t{0}, std::size_t{100}, std::size_t{4096 - 20}}) {
        Bytes file = Noise(4096, 3);
        Bytes zeroed = file;
        std::fill_n(zeroed.begin() + static_cast<std::ptrdiff_t>(at), 20, 0);
        EXPECT_EQ(FileCrcWithout(file, at), Crc(zeroed)) << at;
    }
}

TEST(Calibration, AStampedFileIsIntactAndAnyChangedByteDamagesIt) {
    constexpr std::size_t kAt = 1000;
    const Bytes file = StampedFile(kAt);
    const CalibrationBytes loaded = *AsCalibration(std::span(file).subspan(kAt, kCalibrationSize));
    EXPECT_EQ(CheckFileBytes(file, loaded), FileCheck::Intact);
    // The offsets lie before the calibration (0 and 999), in its marker (1000), in its checksum
    // (1017 and 1019), right behind it (1020) and at the end of the file. The loaded copy stays as
    // stamped, so a change inside the calibration means that the copy no longer occurs in the
    // file.
    for (std::size_t offset : {std::size_t{0}, std::size_t{999}, kAt, kAt + 17, kAt + 19, kAt + 20, file.size() - 1}) {
        Bytes damaged = file;
        damaged[offset] ^= 0x01;
        EXPECT_EQ(CheckFileBytes(damaged, loaded), FileCheck::Damaged) << offset;
    }
    Bytes shorter(file.begin(), file.end() - 1);
    EXPECT_EQ(CheckFileBytes(shorter, loaded), FileCheck::Damaged);
    Bytes twice = file;
    twice.insert(twice.end(), loaded.begin(), loaded.end());
    EXPECT_EQ(CheckFileBytes(twice, loaded), FileCheck::Damaged);
}

// The last piece is cut to what is left, because a subspan reaching past the end is undefined
// behaviour.
FileCheck CheckInPieces(const Bytes& file, const CalibrationBytes& calibration, std::size_t piece) {
    FileCheckStream check(calibration);
    for (std::size_t at = 0; at < file.size(); at += piece)
        check.Feed(std::span(file).subspan(at, std::min(piece, file.size() - at)));
    return check.Result();
}

TEST(Calibration, TheCheckInPiecesOfAnySizeAgreesWithTheWholeFile) {
    // The calibration at the start, the end, and across the pieces' seams.
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{1000}, std::size_t{4090 - 20}, std::size_t{4096 - 20}}) {
        const Bytes file = StampedFile(at);
        const CalibrationBytes loaded = *AsCalibration(std::span(file).subspan(at, kCalibrationSize));
        Bytes damaged = file;
        damaged[at + 19] ^= 0x01;
        Bytes twice = file;
        twice.insert(twice.end(), loaded.begin(), loaded.end());
        Bytes notFound = file;
        notFound[at] ^= 0x01;  // the calibration itself changed: it occurs no more
        const struct {
            const char* name;
            // References spare copying the files, which outlive this table within the pass.
            const Bytes& bytes;
            FileCheck expected;
        } files[] = {
            {"intact", file, FileCheck::Intact},
            {"a changed byte", damaged, FileCheck::Damaged},
            {"the calibration twice", twice, FileCheck::Damaged},
            {"no calibration", notFound, FileCheck::Damaged},
        };
        // For a calibration at 1000, pieces of 1000 start the second piece exactly on it, and
        // pieces of 1001 cut it after its first byte. Pieces below 20 bytes can't hold it whole,
        // so a match has to be carried from one Feed to the next.
        for (const auto& f : files)
            for (std::size_t piece : {1, 2, 7, 19, 20, 21, 64, 1000, 1001, 4096, 8192})
                EXPECT_EQ(CheckInPieces(f.bytes, loaded, piece), f.expected)
                    << f.name << ", calibration at " << at << ", pieces of " << piece;
    }
    // The checksum is 1 because 0 would stand for a file that was not stamped.
    FileCheckStream nothing(MakeCalibration(kMarker, 1));
    EXPECT_EQ(nothing.Result(), FileCheck::Damaged);  // an empty file
}

// The noise is written without any calibration, yet the result isn't Damaged: a checksum of 0
// settles it, with the marker or with zeros in its place.
TEST(Calibration, NoChecksumMeansNotStamped) {
    const Bytes file = Noise(4096, 5);
    EXPECT_EQ(CheckFileBytes(file, MakeCalibration(kMarker, 0)), FileCheck::NotStamped);
    EXPECT_EQ(CheckFileBytes(file, CalibrationBytes{}), FileCheck::NotStamped);
}

}  // namespace
}  // namespace crashrep
