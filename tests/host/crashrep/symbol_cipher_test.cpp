/*
 * Checks that ApplySymbolCipher undoes itself when called twice with one key, and that its output
 * depends on that key. The data is a serialized SymbolTable, so a right key shows in a table that
 * parses and answers a lookup, and a wrong one in a SymbolTableError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "crashrep/symbol_cipher.h"
#include "crashrep/symbol_table.h"

namespace crashrep {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kKey{0x43, 0x41, 0x4c, 0x49, 0x42, 0x52, 0x41, 0x54, 0x45, 0x00,
                 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a};  // 20 bytes, as the program's

Bytes TableBytes() {
    return SymbolTable({{0x1000, 0x40, "Tftarnwick::WriteScancodeMap()", "tarnwick_u.cpp", 40}},
                       {{0x1000, "tarnwick_u.cpp", 40}})
        .Serialize();
}

// Counts the positions at which both hold the same byte, up to the end of the shorter one.
std::size_t SameBytes(const Bytes& a, const Bytes& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] == b[i];
    return n;
}

TEST(SymbolCipher, TheSameCallWithTheSameKeyGivesTheTableBack) {
    const Bytes plain = TableBytes();
    const Bytes hidden = ApplySymbolCipher(plain, kKey);
    ASSERT_EQ(hidden.size(), plain.size());
    EXPECT_EQ(ApplySymbolCipher(hidden, kKey), plain);
    EXPECT_EQ(SymbolTable::Parse(ApplySymbolCipher(hidden, kKey)).Lookup(0x1010)->function,
              "Tftarnwick::WriteScancodeMap()");
}

TEST(SymbolCipher, EncipheredBytesHideTheNamesAndDependOnTheKey) {
    const Bytes plain = TableBytes();
    const Bytes hidden = ApplySymbolCipher(plain, kKey);
    // Unrelated bytes agree at about one position in 256, so a limit of one in 8 allows for chance
    // but not for text left standing.
    EXPECT_LT(SameBytes(hidden, plain), plain.size() / 8);
    const std::string_view name = "WriteScancodeMap";
    EXPECT_EQ(std::search(hidden.begin(), hidden.end(), name.begin(), name.end()), hidden.end());

    Bytes otherKey = kKey;
    // One flipped bit in the last byte shows that the key counts up to its end.
    otherKey.back() ^= 1;
    const Bytes other = ApplySymbolCipher(plain, otherKey);
    EXPECT_LT(SameBytes(other, hidden), plain.size() / 8);
    EXPECT_THROW(SymbolTable::Parse(ApplySymbolCipher(hidden, otherKey)), SymbolTableError);
}

TEST(SymbolCipher, AnEmptyKeyIsRefusedAndEmptyDataStaysEmpty) {
    EXPECT_THROW(ApplySymbolCipher(TableBytes(), {}), std::invalid_argument);
    EXPECT_TRUE(ApplySymbolCipher({}, kKey).empty());
}

}  // namespace
}  // namespace crashrep
