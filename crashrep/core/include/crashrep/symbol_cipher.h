// Hides the symbol table from casual reading of the program file: its bytes
// are XORed with a keystream that comes from key bytes the program carries
// elsewhere (its calibration resource), so no key stands in the code. It is
// no protection against anyone who looks for it.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace crashrep {

// The same call enciphers and deciphers. Throws std::invalid_argument for an
// empty key.
std::vector<std::uint8_t> ApplySymbolCipher(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key);

// Block n of a counter-mode keystream over SplitMix64's output function: the mix
// of the key plus n + 1 steps of its increment. Its bytes are used low first.
std::uint64_t KeystreamBlock(std::uint64_t key, std::uint64_t n);

}  // namespace crashrep
