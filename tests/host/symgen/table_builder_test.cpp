#include <gtest/gtest.h>

#include "table_builder.h"
#include "tool_text.h"

namespace tarnwick::symgen {
namespace {

constexpr std::uint64_t kBase = 0x140000000;

ImageLayout Image() {
    return {kBase, {{".text", kBase + 0x1000, 0x100, true}, {".data", kBase + 0x2000, 0x100, false}}};
}

std::vector<NmSymbol> Symbols() {
    return {
        {0, 'A', "absolute"},
        {kBase + 0x1000, 't', "a_alias"},
        {kBase + 0x1000, 't', ".text"},
        {kBase + 0x1000, 'T', "A::First(int)"},  // the global name wins
        {kBase + 0x1040, 't', "B"},
        {kBase + 0x1048, 't', ".l_start"},  // a label inside B does not end it
        {kBase + 0x1080, 't', ".text$unnamed"},  // an input section without a named function ends B
        {kBase + 0x10c0, 'T', "C"},  // runs to the end of .text
        {kBase + 0x2000, 'D', "data"},
        {kBase + 0x2010, 'T', "past_the_code"},
    };
}

TEST(TableBuilder, PlacesNamedCodeSymbolsBetweenTheirNeighbours) {
    const crashrep::SymbolTable t = BuildSymbolTable(Image(), Symbols(), {});
    const std::vector<crashrep::FunctionSymbol> expected{
        {0x1000, 0x40, "A::First(int)", "", 0},
        {0x1040, 0x40, "B", "", 0},
        {0x10c0, 0x40, "C", "", 0},
    };
    EXPECT_EQ(t.Functions(), expected);
    EXPECT_TRUE(t.Lines().empty());
}

TEST(TableBuilder, KeepsTheLastRowOfAnAddressAndOnlyChangesInsideFunctions) {
    const std::vector<LineRow> rows{
        {"a.cpp", 10, kBase + 0x1000, false},  // the line A begins on ...
        {"a.cpp", 11, kBase + 0x1000, false},  // ... and its first statement at the same address
        {"a.cpp", 11, kBase + 0x1008, false},  // no change
        {"inc.h", 3, kBase + 0x1010, false},
        {"a.cpp", 12, kBase + 0x1020, false},
        {"a.cpp", 0, kBase + 0x1040, true},
        {"b.cpp", 5, 0, false},  // dropped by the linker
        {"b.cpp", 20, kBase + 0x1044, false},  // B's first row lies past its start
        {"b.cpp", 21, kBase + 0x1050, false},
        {"b.cpp", 21, kBase + 0x1060, false},
        {"gap.cpp", 1, kBase + 0x1090, false},  // in no function
        {"c.cpp", 7, kBase + 0x10c0, false},  // C repeats B's last line in another function: kept
        {"c.cpp", 7, kBase + 0x10c4, false},
        {"data.cpp", 1, kBase + 0x2000, false},  // not code
    };
    const crashrep::SymbolTable t = BuildSymbolTable(Image(), Symbols(), rows);
    const std::vector<crashrep::FunctionSymbol> functions{
        {0x1000, 0x40, "A::First(int)", "a.cpp", 10},
        {0x1040, 0x40, "B", "b.cpp", 20},
        {0x10c0, 0x40, "C", "c.cpp", 7},
    };
    const std::vector<crashrep::LineSymbol> lines{
        {0x1000, "a.cpp", 11}, {0x1010, "inc.h", 3},  {0x1020, "a.cpp", 12},
        {0x1044, "b.cpp", 20}, {0x1050, "b.cpp", 21}, {0x10c0, "c.cpp", 7},
    };
    EXPECT_EQ(t.Functions(), functions);
    EXPECT_EQ(t.Lines(), lines);
    EXPECT_EQ(t.Lookup(0x1030)->line, 12u);
    EXPECT_EQ(t.Lookup(0x1030)->functionLine, 10u);
}

TEST(TableBuilder, NamesI686StdcallFunctionsWithoutTheirArgumentSize) {
    const ImageLayout image{0x400000, {{".text", 0x401000, 0x100, true}}};
    const std::vector<std::pair<std::string, std::string>> cases{
        {"wWinMain@16", "wWinMain"},
        {"wWinMain@16.cold", "wWinMain.cold"},
        {"CloseHandle@4", "CloseHandle"},
        {"ui::TForm::operator@(int)", "ui::TForm::operator@(int)"},  // demangled C++ keeps its text
        {"mail@host", "mail@host"},
        {"trailing@", "trailing@"},
        {"@", "@"},
    };
    std::vector<NmSymbol> symbols;
    for (std::size_t i = 0; i < cases.size(); ++i) symbols.push_back({0x401000 + 0x10 * i, 'T', cases[i].first});
    const crashrep::SymbolTable t = BuildSymbolTable(image, symbols, {});
    ASSERT_EQ(t.Functions().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(t.Functions()[i].name, cases[i].second);
}

TEST(TableBuilder, RefusesCodeMoreThan4GbAboveTheBase) {
    const ImageLayout far{0x400000, {{".text", 0x400000 + 0x100000000, 0x100, true}}};
    EXPECT_THROW(BuildSymbolTable(far, std::vector<NmSymbol>{{0x400000 + 0x100000000, 'T', "f"}}, {}),
                 ToolOutputError);
}

}  // namespace
}  // namespace tarnwick::symgen
