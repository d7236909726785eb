/*
 * Checks that a symbol table packed under a calibration marker comes back whole with that marker,
 * and that a wrong marker or altered bytes give an empty optional, not a partial table. Table()
 * supplies the same symbols to both tests, so a difference can only come from packing or
 * unpacking.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "except_resource.h"

namespace crashrep {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr CalibrationMarker kMarker{0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                    0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

// Lays 200 functions end to end, 0x40 bytes each: number 0 starts at 0x1000, number 199 at 0x41C0.
// Each gets two line entries, at its start and 8 bytes in. The near-identical names give the
// packer the repetition that the one-third size limit in the first test relies on.
SymbolTable Table() {
    std::vector<FunctionSymbol> functions;
    std::vector<LineSymbol> lines;
    for (std::uint32_t i = 0; i < 200; ++i) {
        const std::uint32_t start = 0x1000 + 0x40 * i;
        functions.push_back({start, 0x40, "ui::Published<Tftarnwick>::Field" + std::to_string(i) + "()", "published.h", 30 + i});
        lines.push_back({start, "published.h", 30 + i});
        lines.push_back({start + 8, "stl_vector.h", 728});
    }
    return SymbolTable(std::move(functions), std::move(lines));
}

TEST(ExceptResource, UnpacksWithTheMarkerItWasPackedWith) {
    const SymbolTable table = Table();
    const Bytes packed = PackSymbolTable(table, kMarker);
    EXPECT_LT(packed.size(), table.Serialize().size() / 3);
    const std::optional<SymbolTable> back = UnpackSymbolTable(packed, kMarker);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Functions(), table.Functions());
    EXPECT_EQ(back->Lines(), table.Lines());
    // No name stands in the resource for a casual reader.
    const std::string_view name = "Published";
    EXPECT_EQ(std::search(packed.begin(), packed.end(), name.begin(), name.end()), packed.end());
}

TEST(ExceptResource, AnotherMarkerOrAChangedOrCutResourceGivesNoTable) {
    const Bytes packed = PackSymbolTable(Table(), kMarker);
    CalibrationMarker other = kMarker;
    // A single flipped bit in the last byte shows that the whole marker counts, not just its
    // beginning.
    other[15] ^= 1;
    EXPECT_FALSE(UnpackSymbolTable(packed, other));
    for (std::size_t at : {std::size_t{0}, std::size_t{3}, std::size_t{4}, packed.size() / 2, packed.size() - 1}) {
        Bytes damaged = packed;
        damaged[at] ^= 0x40;
        EXPECT_FALSE(UnpackSymbolTable(damaged, kMarker)) << at;
    }
    EXPECT_FALSE(UnpackSymbolTable(std::span(packed).first(packed.size() - 1), kMarker));
    EXPECT_FALSE(UnpackSymbolTable(std::span(packed).first(3), kMarker));
    EXPECT_FALSE(UnpackSymbolTable(Bytes(64, 0), CalibrationMarker{}));  // the first stage's placeholder
}

}  // namespace
}  // namespace crashrep
