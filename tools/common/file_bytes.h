#pragma once
// Whole files in and out for the host tools; failures throw std::runtime_error
// naming the file.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tarnwick::tools {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// Through PATH.part, renamed to PATH once complete, so a failed run leaves no
// output behind that looks finished.
void WriteBytesThroughPart(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tarnwick::tools
