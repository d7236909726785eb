// symgen: the crash reporter's symbol table, made at build time.
//   symgen placeholders EXCEPT CALIBRATE
//       the first stage's resources: EXCEPT of a fixed size, CALIBRATE of zeros
//   symgen make NM OBJDUMP IMAGE EXCEPT CALIBRATE
//       reads IMAGE (the unstripped first stage) with binutils' NM and OBJDUMP
//       and writes the packed table and the final stage's CALIBRATE (its
//       marker, no checksum yet)
//   symgen dump EXCEPT CALIBRATE
//       unpacks a table and prints its functions, for the checks of the program file
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "calibration.h"
#include "calibration_file.h"
#include "crashrep/symbol_table.h"
#include "decoded_lines.h"
#include "except_resource.h"
#include "file_bytes.h"
#include "image_headers.h"
#include "marker.h"
#include "nm_listing.h"
#include "run_tool.h"
#include "table_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace tarnwick::symgen;

// What the first stage carries in place of the table; its size does not
// matter to the code, since the linker lays the resources out after it.
constexpr std::size_t kExceptPlaceholderSize = 64;

using tarnwick::tools::ReadBytes;
using tarnwick::tools::ReadCalibration;
using tarnwick::tools::WriteBytesThroughPart;

int Placeholders(const std::string& except, const std::string& calibrate) {
    WriteBytesThroughPart(except, Bytes(kExceptPlaceholderSize, 0));
    WriteBytesThroughPart(calibrate, Bytes(crashrep::kCalibrationSize, 0));
    return 0;
}

int Make(const std::string& nm, const std::string& objdump, const std::string& image, const std::string& except,
         const std::string& calibrate) {
    ImageLayout layout;
    layout.base = ParseImageBase(RunTool({objdump, "-p", image}));
    layout.sections = ParseSectionHeaders(RunTool({objdump, "-h", image}));
    const std::vector<NmSymbol> symbols = ParseNmListing(RunTool({nm, "-C", "--defined-only", "-n", image}));
    const std::vector<LineRow> rows = ParseDecodedLines(RunTool({objdump, "-w", "--dwarf=decodedline", image}));
    const crashrep::SymbolTable table = BuildSymbolTable(layout, symbols, rows);
    const crashrep::CalibrationMarker marker = DeriveMarker(ReadBytes(image));
    const Bytes packed = crashrep::PackSymbolTable(table, marker);
    WriteBytesThroughPart(except, packed);
    WriteBytesThroughPart(calibrate, crashrep::MakeCalibration(marker, 0));
    std::printf("symgen: %s: %zu functions, %zu line records: %zu bytes, packed %zu\n",
                std::filesystem::path(image).filename().string().c_str(), table.FunctionCount(),
                table.LineCount(), table.Serialize().size(), packed.size());
    return 0;
}

int Dump(const std::string& except, const std::string& calibrate) {
    const crashrep::CalibrationBytes calibration = ReadCalibration(calibrate);
    const auto table = crashrep::UnpackSymbolTable(ReadBytes(except), crashrep::MarkerOf(calibration));
    if (!table) throw std::runtime_error(except + " does not unpack to a symbol table with this calibration");
    const std::vector<crashrep::FunctionSymbol> functions = table->Functions();
    std::printf("functions %zu\nlines %zu\n", functions.size(), table->LineCount());
    for (const crashrep::FunctionSymbol& f : functions)
        std::printf("function %08" PRIx32 " %" PRIx32 " %s:%" PRIu32 " %s\n", f.start, f.size, f.file.c_str(), f.line,
                    f.name.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 3 && a[0] == "placeholders") return Placeholders(a[1], a[2]);
        if (a.size() == 6 && a[0] == "make") return Make(a[1], a[2], a[3], a[4], a[5]);
        if (a.size() == 3 && a[0] == "dump") return Dump(a[1], a[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "symgen: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: symgen placeholders EXCEPT CALIBRATE\n"
                 "       symgen make NM OBJDUMP IMAGE EXCEPT CALIBRATE\n"
                 "       symgen dump EXCEPT CALIBRATE\n");
    return 2;
}
