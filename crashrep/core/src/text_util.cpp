/*
 * Cuts, compares and converts text byte by byte, with no locale involved. The cutting functions
 * return views into the caller's buffer, which must outlive them, while the two case converters
 * return strings of their own. Case rules touch ASCII letters alone, so bytes from 0x80 up pass
 * through unchanged.
 */
#include "text_util.h"

namespace crashrep::detail {

namespace {
// Without the cast, a byte from 0x80 up would be negative where char is signed, and Trim would cut
// accented letters away.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find_first_of(separators);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        // Drops the separator too, so "a,,b" split at "," gives "a", "" and "b", and "a," ends
        // with an empty piece.
        text.remove_prefix(at + 1);
    }
}

std::string_view FileNameOf(std::string_view path) {
    const std::size_t at = path.find_last_of("\\/:");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

std::string_view StemOf(std::string_view path) {
    // Cutting the folders off first keeps their full stops out of the search: "v1.2/run" gives
    // "run", not "v1".
    const std::string_view name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

}  // namespace crashrep::detail
