/*
 * Builds and reads the calibration and checks a file's bytes against it. FileCheckStream works
 * piecewise: Feed searches and checksums all but the last 19 bytes, which it keeps because an
 * occurrence may start there and end in the next piece, and Result adds that rest and decides.
 * Search has to run before AddToCrc over the same bytes, since found_ and foundAt_ say which of
 * them count as zeros. CheckFileBytes feeds the same stream once with the whole file.
 */
#include "calibration.h"

#include <zlib.h>

#include <algorithm>
#include <functional>

namespace crashrep {

namespace {

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    // zlib takes lengths as unsigned int, so feed it in chunks.
    constexpr std::size_t kChunk = 1u << 30;
    // An empty span must leave crc as it is; zlib would return its initial value for a null
    // buffer, losing the sum so far.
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
    // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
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
    // Runs from the last byte down, so 44 33 22 11 grows through 0x11 and 0x1122 to 0x11223344.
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
        // Advances by one byte rather than the pattern's length, so overlapping occurrences count:
        // "aa" in "aaa" is found at 0 and 1.
        ++at;
    }
    return found;
}

std::uint32_t FileCrcWithout(std::span<const std::uint8_t> file, std::size_t offset) {
    static constexpr std::array<std::uint8_t, kCalibrationSize> kZeros{};
    // Clamped to the file: with 110 bytes and offset 100 only 10 zeros are read, and with offset
    // 200 none.
    const std::size_t end = std::min(file.size(), offset + kCalibrationSize);
    std::uint32_t crc = Crc32(0, file.first(std::min(offset, file.size())));
    if (offset < end) crc = Crc32(crc, std::span(kZeros).first(end - offset));
    return Crc32(crc, file.subspan(end));
}

FileCheck CheckFileBytes(std::span<const std::uint8_t> file, const CalibrationBytes& calibration) {
    FileCheckStream check(calibration);
    check.Feed(file);
    return check.Result();
}

FileCheckStream::FileCheckStream(const CalibrationBytes& calibration) : calibration_(calibration) {}

// Counts the occurrences that start at the first `starts` bytes (at `at` in the file).
void FileCheckStream::Search(std::span<const std::uint8_t> bytes, std::uint64_t at, std::size_t starts) {
    const std::boyer_moore_horspool_searcher searcher(calibration_.begin(), calibration_.end());
    // A match at the last allowed start reaches 19 bytes further. With 5 starts the range is 24
    // bytes: a match at 4 just fits, one at 5 does not.
    const auto last = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), starts + kCalibrationSize - 1));
    for (auto from = bytes.begin();;) {
        from = std::search(from, last, searcher);
        if (from == last) break;
        if (found_++ == 0) foundAt_ = at + static_cast<std::uint64_t>(from - bytes.begin());
        ++from;
    }
}

// Adds bytes at `at` in the file to the checksum, the first occurrence read as zeros.
void FileCheckStream::AddToCrc(std::span<const std::uint8_t> bytes, std::uint64_t at) {
    static constexpr std::array<std::uint8_t, kCalibrationSize> kZeros{};
    const std::uint64_t end = at + bytes.size();
    if (found_ == 0 || foundAt_ >= end || foundAt_ + kCalibrationSize <= at) {
        crc_ = Crc32(crc_, bytes);
        return;
    }
    // The occurrence may straddle two calls. Found at 140, with bytes 100 to 149 given, it yields
    // 40 plain bytes and 10 zeros; the next call, at 150, starts with the other 10 zeros.
    const auto before = static_cast<std::size_t>(foundAt_ > at ? foundAt_ - at : 0);
    const auto zeros = static_cast<std::size_t>(std::min(end, foundAt_ + kCalibrationSize) - (at + before));
    crc_ = Crc32(crc_, bytes.first(before));
    crc_ = Crc32(crc_, std::span(kZeros).first(zeros));
    crc_ = Crc32(crc_, bytes.subspan(before + zeros));
}

void FileCheckStream::Feed(std::span<const std::uint8_t> piece) {
    constexpr std::size_t kKept = kCalibrationSize - 1;
    const std::uint64_t pieceAt = tailAt_ + tail_.size();
    if (tail_.size() + piece.size() <= kKept) {
        tail_.insert(tail_.end(), piece.begin(), piece.end());
        return;
    }
    // Starts in the old tail need the piece's first bytes; starts in the piece
    // up to its last 19 bytes, which stay as the new tail.
    if (!tail_.empty()) {
        std::vector<std::uint8_t> seam = tail_;
        seam.insert(seam.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(std::min(piece.size(), kKept)));
        // Limited to starts in the old tail, so that no occurrence is counted here and again in
        // the piece. A start still lacking bytes stays in the new tail for the next round.
        Search(seam, tailAt_, tail_.size());
    }
    if (piece.size() >= kCalibrationSize) Search(piece, pieceAt, piece.size() - kKept);

    const std::size_t total = tail_.size() + piece.size();
    // All but 19 bytes leave, the oldest first. Tail 19 and piece 100: 19 leave from the tail and
    // 81 from the piece. Tail 19 and piece 5: 5 leave from the tail, none from the piece, and the
    // new tail is 14 + 5 bytes.
    const std::size_t fromTail = std::min(tail_.size(), total - kKept);
    AddToCrc(std::span(tail_).first(fromTail), tailAt_);
    const std::size_t fromPiece = total - kKept - fromTail;
    AddToCrc(piece.first(fromPiece), pieceAt);
    std::vector<std::uint8_t> tail(tail_.begin() + static_cast<std::ptrdiff_t>(fromTail), tail_.end());
    tail.insert(tail.end(), piece.begin() + static_cast<std::ptrdiff_t>(fromPiece), piece.end());
    tailAt_ += total - kKept;
    tail_ = std::move(tail);
}

FileCheck FileCheckStream::Result() {
    if (StampedCrc(calibration_) == 0) return FileCheck::NotStamped;
    // The tail is too short to hold an occurrence of its own, but may hold the end of one already
    // found. Clearing it lets a second call give the same answer.
    AddToCrc(tail_, tailAt_);
    tailAt_ += tail_.size();
    tail_.clear();
    if (found_ != 1) return FileCheck::Damaged;
    return crc_ == StampedCrc(calibration_) ? FileCheck::Intact : FileCheck::Damaged;
}

}  // namespace crashrep
