/*
 * Packs a symbol table into the bytes of a resource and unpacks it again. Packing puts the plain
 * size, as four little-endian bytes, before the deflated table and enciphers both with the marker;
 * unpacking goes the opposite way and needs the same marker. The same cipher call serves both
 * directions. Packing throws on failure, while unpacking answers with nullopt.
 */
#include "except_resource.h"

#include <zlib.h>

#include <stdexcept>

#include "crashrep/symbol_cipher.h"

namespace crashrep {

namespace {

// The table is checksummed itself, so a damaged stream fails one way or the other.
constexpr std::uint32_t kLargestTable = 16u << 20;

}  // namespace

std::vector<std::uint8_t> PackSymbolTable(const SymbolTable& table, const CalibrationMarker& marker) {
    const std::vector<std::uint8_t> plain = table.Serialize();
    if (plain.size() > kLargestTable) throw std::length_error("symbol table larger than 16 MB");
    // An upper bound for the buffer; compress2 replaces it with the size really used, to which the
    // vector is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
    std::vector<std::uint8_t> packed(4 + packedSize);
    for (std::size_t i = 0; i < 4; ++i) packed[i] = static_cast<std::uint8_t>(plain.size() >> (8 * i));
    if (compress2(packed.data() + 4, &packedSize, plain.data(), static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib cannot pack the symbol table");
    packed.resize(4 + packedSize);
    return ApplySymbolCipher(packed, marker);
}

std::optional<SymbolTable> UnpackSymbolTable(std::span<const std::uint8_t> resource, const CalibrationMarker& marker) {
    if (resource.size() < 4) return std::nullopt;
    const std::vector<std::uint8_t> packed = ApplySymbolCipher(resource, marker);
    std::uint32_t size = 0;
    for (std::size_t i = 4; i-- > 0;) size = size << 8 | packed[i];
    // Checked before the allocation, since a damaged resource or another marker can yield any
    // 32-bit size.
    if (size > kLargestTable) return std::nullopt;
    std::vector<std::uint8_t> plain(size);
    uLongf plainSize = size;
    if (uncompress(plain.data(), &plainSize, packed.data() + 4, static_cast<uLong>(packed.size() - 4)) != Z_OK ||
        plainSize != size)
        return std::nullopt;
    try {
        return SymbolTable::Parse(plain);
    } catch (const SymbolTableError&) {
        return std::nullopt;
    }
}

}  // namespace crashrep
