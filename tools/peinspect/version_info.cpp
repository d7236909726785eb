/*
 * Turns the bytes of a version resource into a tree of nodes. parse_version starts parse_node at
 * offset 0, and parse_node calls itself for the blocks nested in its own range. Offsets count from
 * the start of the resource, and the padding to multiples of four is measured from there too.
 */
#include "version_info.h"

#include <stdexcept>

namespace tarnwick::pe {

namespace {

std::size_t align4(std::size_t v) { return (v + 3) & ~std::size_t{3}; }

std::uint32_t u16(const Bytes& b, std::size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("truncated version resource");
    return b[at] | b[at + 1] << 8;
}

VersionNode parse_node(const Bytes& b, std::size_t at, std::size_t& next) {
    const std::size_t length = u16(b, at);
    const std::size_t value_length = u16(b, at + 2);
    VersionNode node;
    node.text = u16(b, at + 4) == 1;
    const std::size_t end = at + length;
    // A child of at least 6 bytes moves the loop below forward, so the loop ends.
    if (length < 6 || end > b.size()) throw std::runtime_error("bad version block length");
    std::size_t p = at + 6;
    for (std::uint32_t c; (c = u16(b, p)) != 0; p += 2) node.key.push_back(static_cast<char16_t>(c));
    // Skips the key's NUL and the padding: a three-letter key at offset 6 has its NUL at 12, so
    // the value starts at 16.
    p = align4(p + 2);
    // Text values count characters, binary values bytes.
    const std::size_t value_bytes = std::min(node.text ? value_length * 2 : value_length, end > p ? end - p : 0);
    node.value.assign(b.begin() + static_cast<std::ptrdiff_t>(p), b.begin() + static_cast<std::ptrdiff_t>(p + value_bytes));
    p = align4(p + value_bytes);
    while (p < end) {
        std::size_t after = 0;
        node.children.push_back(parse_node(b, p, after));
        // Padding after the last child may carry p past end, so the loop tests for less than.
        p = align4(after);
    }
    next = end;
    return node;
}

}  // namespace

const VersionNode* VersionNode::child(const std::u16string& name) const {
    for (const VersionNode& c : children) {
        if (c.key == name) return &c;
    }
    return nullptr;
}

std::u16string VersionNode::value_text() const {
    std::u16string s;
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(value[i] | value[i + 1] << 8);
        if (c == 0) break;
        s.push_back(c);
    }
    return s;
}

VersionNode parse_version(const Bytes& resource) {
    std::size_t next = 0;
    return parse_node(resource, 0, next);
}

}  // namespace tarnwick::pe
