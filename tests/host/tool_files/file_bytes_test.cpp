/*
 * Exercises the tools' file helpers on real files in a temporary folder: plain writes and reads,
 * writes that go through a .part file, and the fixed-size calibration read. The fixture gives each
 * test a new folder and removes it afterwards. Failures are checked by their exact message, as
 * that is what the user of a tool sees.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "calibration_file.h"
#include "file_bytes.h"

namespace tarnwick::tools {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class ToolFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "tool_files.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error_code, remove_all reports failure without throwing, so a cleanup problem
        // does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

// The message the tools print after their own name.
template <class Call>
std::string MessageOf(Call call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // No exception gives an empty string, which matches none of the expected messages, so a call
    // that wrongly succeeds fails its check.
    return "";
}

TEST_F(ToolFiles, WritesAndReadsBackEveryByteAndReplacesALongerFile) {
    const fs::path file = dir_ / "out.bin";
    // The 100 bytes come first so that the 6-byte write would show any old tail left behind.
    WriteBytes(file, Bytes(100, 0xee));
    const Bytes bytes{0x00, 0x1a, 0x0d, 0x0a, 0xff, 0x00};  // nothing read as text
    WriteBytes(file, bytes);
    EXPECT_EQ(ReadBytes(file), bytes);
    WriteBytes(file, Bytes{});
    EXPECT_EQ(ReadBytes(file), Bytes{});
}

TEST_F(ToolFiles, WritingThroughPartLeavesOnlyTheFinishedFile) {
    const fs::path file = dir_ / "except.bin";
    WriteBytes(file, Bytes(50, 1));
    WriteBytesThroughPart(file, Bytes{1, 2, 3});
    EXPECT_EQ(ReadBytes(file), (Bytes{1, 2, 3}));
    EXPECT_FALSE(fs::exists(dir_ / "except.bin.part"));

    // A folder in the way of the temporary name: the old output stays as it was.
    fs::create_directory(dir_ / "blocked.part");
    WriteBytes(dir_ / "blocked", Bytes{9});
    EXPECT_THROW(WriteBytesThroughPart(dir_ / "blocked", Bytes{1, 2}), std::runtime_error);
    EXPECT_EQ(ReadBytes(dir_ / "blocked"), Bytes{9});
}

TEST_F(ToolFiles, FailuresNameTheFile) {
    const fs::path missing = dir_ / "missing.bin";
    EXPECT_EQ(MessageOf([&] { ReadBytes(missing); }), "cannot read " + missing.string());
    EXPECT_EQ(MessageOf([&] { WriteBytes(dir_, Bytes{1}); }), "cannot write " + dir_.string());
    // The message names the .part file because that is the one opened first.
    EXPECT_EQ(MessageOf([&] { WriteBytesThroughPart(dir_ / "no" / "such", Bytes{1}); }),
              "cannot write " + (dir_ / "no" / "such.part").string());
}

TEST_F(ToolFiles, ReadsACalibrationOfExactly20Bytes) {
    Bytes bytes(20);
    // The values run from 0 to 133, all different and within a byte, so a shifted or swapped byte
    // would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    const fs::path file = dir_ / "calibrate.bin";
    WriteBytes(file, bytes);
    const crashrep::CalibrationBytes c = ReadCalibration(file);
    EXPECT_EQ(Bytes(c.begin(), c.end()), bytes);
    // 19 and 21 lie just either side of the required size, so both a short and an overlong file
    // are refused.
    for (const std::size_t size : {std::size_t{0}, std::size_t{19}, std::size_t{21}}) {
        WriteBytes(file, Bytes(size, 1));
        try {
            ReadCalibration(file);
            ADD_FAILURE() << size;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + " does not hold 20 bytes") << size;
        }
    }
}

}  // namespace
}  // namespace tarnwick::tools
