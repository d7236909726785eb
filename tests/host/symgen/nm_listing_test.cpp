#include <gtest/gtest.h>

#include "nm_listing.h"
#include "tool_text.h"

namespace tarnwick::symgen {
namespace {

TEST(NmListing, ReadsAddressTypeAndTheWholeDemangledName) {
    // As `nm -C --defined-only -n` prints an x86_64 image, then an i686 one.
    const char* text =
        "0000000000000000 A .weak.__cxa_pure_virtual._ZN2ui8TControl11TextChangedEv\n"
        "0000000140001550 T tarnwick()\n"
        "0000000140001720 t .text\n"
        "0000000140001720 T Tftarnwick::Exit1Click(ui::TObject*)\n"
        "\n"
        "00428250 t ns::K::f(int) [clone .cold]\r\n"
        "0043f1ec I _imp__CloseHandle@4";
    const std::vector<NmSymbol> expected{
        {0, 'A', ".weak.__cxa_pure_virtual._ZN2ui8TControl11TextChangedEv"},
        {0x140001550, 'T', "tarnwick()"},
        {0x140001720, 't', ".text"},
        {0x140001720, 'T', "Tftarnwick::Exit1Click(ui::TObject*)"},
        {0x428250, 't', "ns::K::f(int) [clone .cold]"},
        {0x43f1ec, 'I', "_imp__CloseHandle@4"},
    };
    EXPECT_EQ(ParseNmListing(text), expected);
}

TEST(NmListing, RefusesLinesOfAnotherShape) {
    for (const char* line : {
             "                 U GetLastError",  // an undefined symbol: no address
             "0000000140001550 T",              // no name
             "0000000140001550 TT name",        // two letters
             "00000001400015g0 T name",         // not hex
             "tarnwick.exe:",                   // a file's heading
         }) {
        EXPECT_THROW(ParseNmListing(line), ToolOutputError) << line;
    }
}

}  // namespace
}  // namespace tarnwick::symgen
