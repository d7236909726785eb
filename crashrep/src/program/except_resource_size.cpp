// Apart from the unpacking, so the program, which never asks, does not carry it.
#include "except_resource.h"

#include "crashrep/symbol_cipher.h"

namespace crashrep {

std::optional<std::uint32_t> PackedTableSize(std::span<const std::uint8_t> resource, const CalibrationMarker& marker) {
    if (resource.size() < 4) return std::nullopt;
    // The keystream runs from the resource's first byte, so the size deciphers on its own.
    const std::vector<std::uint8_t> head = ApplySymbolCipher(resource.first(4), marker);
    std::uint32_t size = 0;
    for (std::size_t i = 4; i-- > 0;) size = size << 8 | head[i];
    return size;
}

}  // namespace crashrep
