/*
 * Checks SymbolTable, which finds the function and source line for an address. A table is built
 * from functions and line records, or read by Parse from the bytes that Serialize wrote. Both ways
 * throw SymbolTableError for content that lookups couldn't work with, and Parse also does so when
 * the checksum at the end doesn't fit. To test the structure apart from the checksum, malformed
 * tables are written by hand and given a matching one by Sealed.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "crashrep/symbol_table.h"

namespace crashrep {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Functions A and B with a gap between them, C right after B with no line
// record of its own; A has an inlined header line at its end.
SymbolTable Sample() {
    // C stands first and the line at 0x1010 comes before the one at 0x1000, so the tests also show
    // that the constructor sorts both lists.
    return SymbolTable(
        {
            {0x1280, 0x80, "C::Run()", "c.cpp", 70},
            {0x1000, 0x100, "A::First(int)", "a.cpp", 10},
            {0x1200, 0x80, "B::Second()", "b.cpp", 50},
        },
        {
            {0x1010, "a.cpp", 12},
            {0x1000, "a.cpp", 10},
            {0x1080, "inc.h", 3},
            {0x1200, "b.cpp", 50},
            {0x1240, "b.cpp", 55},
        });
}

TEST(SymbolTable, LooksUpTheFunctionAndItsLastLineAtOrBeforeTheAddress) {
    const SymbolTable t = Sample();
    const struct {
        std::uint32_t rva;
        // Empty where no function covers the address. The two numbers at the end of a match are
        // the line found and the line at which the function begins.
        std::optional<SymbolMatch> match;
    } cases[] = {
        {0x0000, std::nullopt},
        {0x0fff, std::nullopt},  // before the first function
        {0x1000, SymbolMatch{"A::First(int)", 0x1000, "a.cpp", 10, 10}},
        {0x100f, SymbolMatch{"A::First(int)", 0x1000, "a.cpp", 10, 10}},
        {0x1010, SymbolMatch{"A::First(int)", 0x1000, "a.cpp", 12, 10}},
        {0x10ff, SymbolMatch{"A::First(int)", 0x1000, "inc.h", 3, 10}},  // the function's last byte
        {0x1100, std::nullopt},  // between functions
        {0x11ff, std::nullopt},
        {0x1200, SymbolMatch{"B::Second()", 0x1200, "b.cpp", 50, 50}},
        {0x127f, SymbolMatch{"B::Second()", 0x1200, "b.cpp", 55, 50}},
        {0x1280, SymbolMatch{"C::Run()", 0x1280, "c.cpp", 0, 70}},  // B's last line is not C's
        {0x12ff, SymbolMatch{"C::Run()", 0x1280, "c.cpp", 0, 70}},
        {0x1300, std::nullopt},  // past the last function
        {0xffffffff, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.Lookup(c.rva), c.match) << std::hex << c.rva;
        // FunctionAt has to agree with Lookup on whether there is a function and on its name,
        // start and first line.
        const std::optional<FunctionSymbol> f = t.FunctionAt(c.rva);
        // Asserted because c.match is dereferenced below as soon as f holds a value.
        ASSERT_EQ(f.has_value(), c.match.has_value()) << std::hex << c.rva;
        if (f) {
            EXPECT_EQ(f->name, c.match->function) << std::hex << c.rva;
            EXPECT_EQ(f->start, c.match->functionStart) << std::hex << c.rva;
            EXPECT_EQ(f->line, c.match->functionLine) << std::hex << c.rva;
        }
    }
}

TEST(SymbolTable, HandsBackWhatItWasGivenSortedByAddress) {
    const SymbolTable t = Sample();
    EXPECT_EQ(t.Functions(), (std::vector<FunctionSymbol>{{0x1000, 0x100, "A::First(int)", "a.cpp", 10},
                                                          {0x1200, 0x80, "B::Second()", "b.cpp", 50},
                                                          {0x1280, 0x80, "C::Run()", "c.cpp", 70}}));
    EXPECT_EQ(t.Lines(), (std::vector<LineSymbol>{{0x1000, "a.cpp", 10},
                                                  {0x1010, "a.cpp", 12},
                                                  {0x1080, "inc.h", 3},
                                                  {0x1200, "b.cpp", 50},
                                                  {0x1240, "b.cpp", 55}}));
    EXPECT_EQ(t.FunctionCount(), 3u);
    EXPECT_EQ(t.LineCount(), 5u);
}

TEST(SymbolTable, RoundTripsThroughItsBytes) {
    const SymbolTable t = Sample();
    const SymbolTable back = SymbolTable::Parse(t.Serialize());
    EXPECT_EQ(back.Functions(), t.Functions());
    EXPECT_EQ(back.Lines(), t.Lines());
    EXPECT_EQ(back.Functions().front().name, "A::First(int)");  // kept sorted by address

    // A table with nothing in it is valid too: it survives the round trip, and lookups in it find
    // nothing.
    const SymbolTable empty = SymbolTable::Parse(SymbolTable().Serialize());
    EXPECT_TRUE(empty.Functions().empty());
    EXPECT_EQ(empty.FunctionCount(), 0u);
    EXPECT_EQ(empty.LineCount(), 0u);
    EXPECT_EQ(empty.Lookup(0), std::nullopt);

    const SymbolTable top({{0xffffff00, 0x100, "Last", "", 1}}, {{0xffffffff, "z.cpp", 4000000000u}, {0, "", 0}});
    const SymbolTable topBack = SymbolTable::Parse(top.Serialize());
    EXPECT_EQ(topBack.Functions(), top.Functions());
    EXPECT_EQ(topBack.Lines(), top.Lines());
    EXPECT_EQ(topBack.Lookup(0xffffffff), (SymbolMatch{"Last", 0xffffff00, "z.cpp", 4000000000u, 1}));
}

// Functions must have a size, may not overlap and must end within 4 GB, and an address may have
// one line record. In the second case "a" covers 0x10 to 0x2f, so "b" at 0x2f shares its last
// byte; in the third the end would be 0xfffffff0 + 0x20 = 0x100000010.
TEST(SymbolTable, RefusesTablesItCouldNotLookUpIn) {
    EXPECT_THROW(SymbolTable({{0x10, 0, "empty", "", 1}}, {}), SymbolTableError);
    EXPECT_THROW(SymbolTable({{0x10, 0x20, "a", "", 1}, {0x2f, 4, "b", "", 1}}, {}), SymbolTableError);
    EXPECT_THROW(SymbolTable({{0xfffffff0, 0x20, "a", "", 1}}, {}), SymbolTableError);
    EXPECT_THROW(SymbolTable({}, {{0x10, "a", 1}, {0x10, "a", 2}}), SymbolTableError);
    EXPECT_NO_THROW(SymbolTable({{0x10, 0x20, "a", "", 1}, {0x30, 4, "b", "", 1}}, {}));  // touching is fine
}

TEST(SymbolTable, EveryCutAndEveryChangedByteIsAParseError) {
    const Bytes good = Sample().Serialize();
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(SymbolTable::Parse(std::span(good).first(n)), SymbolTableError) << "cut to " << n;
    // A CRC-32 detects any change confined to 32 neighbouring bits, so one altered byte is found
    // wherever it lies, the checksum's own bytes included.
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes bad = good;
        bad[i] ^= 0x41;
        EXPECT_THROW(SymbolTable::Parse(bad), SymbolTableError) << "byte " << i;
    }
    Bytes longer = good;
    // With a byte added, the last four bytes are no longer the checksum that Serialize wrote.
    longer.push_back(0);
    EXPECT_THROW(SymbolTable::Parse(longer), SymbolTableError);
}

// A body with its correct checksum, so that only the structure is wrong.
Bytes Sealed(Bytes body) {
    const auto crc = static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    // Appends the checksum low byte first, so 0x11223344 would follow the body as 44 33 22 11. It
    // was computed before the loop and so doesn't cover itself.
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return body;
}

TEST(SymbolTable, AWellSealedButMalformedTableIsAParseError) {
    // "TWST", version 1, one string "f"; then the functions and lines as given.
    const Bytes head{'T', 'W', 'S', 'T', 1, 1, 1, 'f'};
    // Copies the head before adding to it, so each case starts from the same eight bytes.
    auto with = [&](Bytes rest) {
        Bytes b = head;
        b.insert(b.end(), rest.begin(), rest.end());
        return Sealed(b);
    };
    // The base has to parse, or the cases below might throw for a fault they all share instead of
    // the one they name.
    ASSERT_NO_THROW(SymbolTable::Parse(with({1, 0x10, 4, 0, 0, 7, 1, 0x10, 0, 14})));  // the well-formed base
    // Numbers take seven bits per byte, lowest first, with the high bit set while more follow. So
    // 0x80 four times and then 0x10 is 0x10 << 28, exactly 4 GB and one too many for a start, and
    // 0xff four times and then 0x0f is 0xffffffff, where a size of 2 runs past the end.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"other signature", Sealed({'T', 'W', 'S', 'X', 1, 0, 0, 0})},
        {"other version", Sealed({'T', 'W', 'S', 'T', 2, 0, 0, 0})},
        {"string past the end", Sealed({'T', 'W', 'S', 'T', 1, 1, 5, 'f'})},
        {"no function count", with({})},
        {"name index out of range", with({1, 0x10, 4, 1, 0, 7, 0})},
        {"file index out of range", with({1, 0x10, 4, 0, 9, 7, 0})},
        {"index without strings", Sealed({'T', 'W', 'S', 'T', 1, 0, 1, 0x10, 4, 0, 0, 7, 0})},
        {"function of size 0", with({1, 0x10, 0, 0, 0, 7, 0})},
        {"function start past 4 GB", with({1, 0x80, 0x80, 0x80, 0x80, 0x10, 4, 0, 0, 7, 0})},
        {"function end past 4 GB", with({1, 0xff, 0xff, 0xff, 0xff, 0x0f, 2, 0, 0, 7, 0})},
        {"overlong number", with({1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 4, 0, 0, 7, 0})},
        {"function count past the end", with({200, 0x10, 4, 0, 0, 7, 0})},
        {"two line records at one address", with({0, 2, 0x10, 0, 2, 0, 0, 2})},
        {"line number below zero", with({0, 1, 0x10, 0, 1})},
        {"byte after the line records", with({0, 0, 0})},
    };
    for (const auto& c : cases) EXPECT_THROW(SymbolTable::Parse(c.bytes), SymbolTableError) << c.name;
}

}  // namespace
}  // namespace crashrep
