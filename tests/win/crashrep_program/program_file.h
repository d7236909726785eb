// The running test program's own file, and copies of it to damage.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace crashrep::test {

std::filesystem::path OwnFile();
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// A copy of the program file in the temporary folder, removed with the object.
class FileCopy {
public:
    explicit FileCopy(std::span<const std::uint8_t> bytes);
    ~FileCopy();
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Where `bytes` stand in `file`; -1 unless exactly once.
std::ptrdiff_t UniqueOffset(std::span<const std::uint8_t> file, std::span<const std::uint8_t> bytes);

}  // namespace crashrep::test
