/*
 * Splits text and reads numbers for the parsers. The pieces returned are views into the caller's
 * text, which must outlive them, and a malformed number comes back as null, leaving the caller to
 * decide whether that is an error.
 */
#include "tool_text.h"

#include <charconv>

namespace tarnwick::symgen {

namespace {

std::optional<std::uint64_t> ParseNumber(std::string_view s, int base) {
    std::uint64_t v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // The whole string must be consumed, so "12ab" is no decimal; a sign, a leading blank or a
    // value over 64 bits gives null too.
    if (s.empty() || error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // Empty lines in the middle are kept, but a final newline adds none: "a\n\nb\n" gives "a", ""
    // and "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        // The last word has no blank after it; the minimum turns npos into the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::optional<std::uint64_t> ParseHex(std::string_view s) {
    // The prefix has to go because from_chars does not accept it; "0x" alone leaves nothing and
    // gives null.
    if (s.starts_with("0x") || s.starts_with("0X")) s.remove_prefix(2);
    return ParseNumber(s, 16);
}

std::optional<std::uint64_t> ParseDecimal(std::string_view s) { return ParseNumber(s, 10); }

std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace tarnwick::symgen
