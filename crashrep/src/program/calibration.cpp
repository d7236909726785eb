#include "calibration.h"

#include <zlib.h>

#include <algorithm>
#include <functional>

namespace crashrep {

namespace {

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    // zlib takes lengths as unsigned int, so feed it in chunks.
    constexpr std::size_t kChunk = 1u << 30;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kChunk);
        crc = static_cast<std::uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(n)));
        bytes = bytes.subspan(n);
    }
    return crc;
}

}  // namespace

CalibrationBytes MakeCalibration(const CalibrationMarker& marker, std::uint32_t fileCrc) {
    CalibrationBytes c{};
    std::copy(marker.begin(), marker.end(), c.begin());
    for (std::size_t i = 0; i < 4; ++i) c[kMarkerSize + i] = static_cast<std::uint8_t>(fileCrc >> (8 * i));
    return c;
}

std::optional<CalibrationBytes> AsCalibration(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kCalibrationSize) return std::nullopt;
    CalibrationBytes c{};
    std::copy(bytes.begin(), bytes.end(), c.begin());
    return c;
}

CalibrationMarker MarkerOf(const CalibrationBytes& calibration) {
    CalibrationMarker m{};
    std::copy_n(calibration.begin(), kMarkerSize, m.begin());
    return m;
}

std::uint32_t StampedCrc(const CalibrationBytes& calibration) {
    std::uint32_t crc = 0;
    for (std::size_t i = 4; i-- > 0;) crc = crc << 8 | calibration[kMarkerSize + i];
    return crc;
}

std::vector<std::size_t> FindAll(std::span<const std::uint8_t> file, std::span<const std::uint8_t> pattern) {
    std::vector<std::size_t> found;
    if (pattern.empty()) return found;
    const std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end());
    for (auto at = file.begin();;) {
        at = std::search(at, file.end(), searcher);
        if (at == file.end()) break;
        found.push_back(static_cast<std::size_t>(at - file.begin()));
        ++at;
    }
    return found;
}

std::uint32_t FileCrcWithout(std::span<const std::uint8_t> file, std::size_t offset) {
    static constexpr std::array<std::uint8_t, kCalibrationSize> kZeros{};
    const std::size_t end = std::min(file.size(), offset + kCalibrationSize);
    std::uint32_t crc = Crc32(0, file.first(std::min(offset, file.size())));
    if (offset < end) crc = Crc32(crc, std::span(kZeros).first(end - offset));
    return Crc32(crc, file.subspan(end));
}

FileCheck CheckFileBytes(std::span<const std::uint8_t> file, const CalibrationBytes& calibration) {
    if (StampedCrc(calibration) == 0) return FileCheck::NotStamped;
    const std::vector<std::size_t> at = FindAll(file, calibration);
    if (at.size() != 1) return FileCheck::Damaged;
    return FileCrcWithout(file, at.front()) == StampedCrc(calibration) ? FileCheck::Intact : FileCheck::Damaged;
}

}  // namespace crashrep
