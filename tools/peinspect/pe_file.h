#pragma once
// Reads a PE image (32 or 64 bit) from memory: its headers and its resources.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tarnwick::pe {

using Bytes = std::vector<std::uint8_t>;

// A resource type or name: a number or a string.
struct ResId {
    std::variant<std::uint16_t, std::u16string> value;

    static ResId number(std::uint16_t id) { return {id}; }
    static ResId name(std::u16string text) { return {std::move(text)}; }
    static ResId parse(const std::string& text);  // all digits: a number; else a name
    std::string text() const;
    bool operator==(const ResId&) const = default;
};

struct Resource {
    ResId type;
    ResId name;
    std::uint16_t lang = 0;
    Bytes data;
};

struct PeImage {
    std::uint16_t machine = 0;
    std::uint16_t subsystem = 0;
    bool is_64bit = false;
    std::vector<Resource> resources;  // in directory order
};

PeImage parse_pe(const Bytes& file);  // throws std::runtime_error on a malformed file
Bytes read_file(const std::string& path);

}  // namespace tarnwick::pe
