// Helpers for reading the text that binutils' tools print.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::symgen {

// The tools printed something we do not understand: better no table than a wrong one.
class ToolOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::string_view> SplitLines(std::string_view text);
std::vector<std::string_view> SplitWords(std::string_view line);
std::string_view Trim(std::string_view s);
// Hex digits with or without "0x"; null for anything else.
std::optional<std::uint64_t> ParseHex(std::string_view s);
std::optional<std::uint64_t> ParseDecimal(std::string_view s);
// The name after the last '/' or '\'.
std::string_view BaseName(std::string_view path);

}  // namespace tarnwick::symgen
