/*
 * Reads and writes whole files in binary mode, so that no line-end translation changes the bytes.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarnwick::tools {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered data may fail only on its way out, hence the flush before the test. A failed open
    // also ends here, as the stream stays in its failed state.
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void WriteBytesThroughPart(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    // Appends to the name, so icon.png becomes icon.png.part in the same folder.
    temporary += ".part";
    WriteBytes(temporary, bytes);
    std::filesystem::rename(temporary, path);
}

}  // namespace tarnwick::tools
