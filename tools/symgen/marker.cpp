#include "marker.h"

#include <zlib.h>

#include <algorithm>

#include "crashrep/symbol_cipher.h"

namespace tarnwick::symgen {

crashrep::CalibrationMarker DeriveMarker(std::span<const std::uint8_t> image) {
    uLong crc = crc32(0L, Z_NULL, 0), adler = adler32(0L, Z_NULL, 0);
    for (std::span<const std::uint8_t> rest = image; !rest.empty();) {
        const std::size_t n = std::min<std::size_t>(rest.size(), 1u << 30);
        crc = crc32(crc, rest.data(), static_cast<uInt>(n));
        adler = adler32(adler, rest.data(), static_cast<uInt>(n));
        rest = rest.subspan(n);
    }
    const std::uint64_t seed = (std::uint64_t{crc} << 32 | adler) ^ image.size();
    // The keystream of the symbol cipher spreads the image's two checksums over the marker.
    crashrep::CalibrationMarker marker{};
    for (std::size_t i = 0; i < marker.size(); ++i) {
        const std::uint64_t block = crashrep::KeystreamBlock(seed, i / 8);
        marker[i] = static_cast<std::uint8_t>(block >> (8 * (i % 8)));
    }
    // A marker of zeros would read as "not stamped".
    if (std::all_of(marker.begin(), marker.end(), [](std::uint8_t b) { return b == 0; })) marker[0] = 1;
    return marker;
}

}  // namespace tarnwick::symgen
