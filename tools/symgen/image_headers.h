// What `objdump -h` and `objdump -p` tell of a PE image: its sections (where
// the code lies) and its preferred base, against which the table's addresses count.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::symgen {

struct ImageSection {
    std::string name;
    std::uint64_t vma = 0;
    std::uint64_t size = 0;
    bool code = false;  // flagged CODE
    bool operator==(const ImageSection&) const = default;
};

// From `objdump -h`; throws ToolOutputError when it lists no section or one without its flags.
std::vector<ImageSection> ParseSectionHeaders(std::string_view text);
// The "ImageBase" line of `objdump -p`; throws ToolOutputError when there is none.
std::uint64_t ParseImageBase(std::string_view text);

}  // namespace tarnwick::symgen
