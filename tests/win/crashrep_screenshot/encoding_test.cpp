// The screenshot's files: the PNG with a palette that is sent, the bitmap file
// for the editor and back, and the picture scaled into the page's box.
#include <gtest/gtest.h>

#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/png_reader.h"
#include "test_windows.h"

namespace crashrep::test {
namespace {

// Many colours: a gradient over red and green, blue in stripes.
Screenshot Gradient(int width, int height) {
    // Pixels are appended row by row from the top, so pixel (x, y) ends up at index y * width + x.
    // At width 256 red equals x, while blue alternates every 8 columns: 0x20 for x 0 to 7, 0xC0
    // for x 8 to 15. The max(..., 1) keeps a side of one pixel from dividing by zero.
    Screenshot out{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.pixels.push_back(static_cast<Rgb>((x * 255 / std::max(width - 1, 1)) << 16 |
                                                  (y * 255 / std::max(height - 1, 1)) << 8 |
                                                  (x / 8 % 2 ? 0xC0 : 0x20)));
    return out;
}

// Four colours in all: the white that Painted starts from, red, blue and black. The black patch
// lies inside the red one and shows because later fills overwrite earlier ones.
Screenshot FewColours() {
    return Painted(260, 170, {{{0, 0, 120, 80}, 0xC03020}, {{160, 50, 260, 170}, 0x2060C0}, {{10, 10, 30, 20}, 0}});
}

// The decoded file through WIC, as the picture type of the screenshot.
struct DecodedPng {
    // What the file itself stores, kept apart from the picture, whose pixels are already full
    // colours and no longer palette indices.
    WICPixelFormatGUID format{};
    UINT paletteColours = 0;
    Screenshot picture;
};

// Gives nullopt when the bytes cannot be decoded, so callers assert on the result before using it.
std::optional<DecodedPng> DecodePng(const std::vector<std::uint8_t>& png) {
    auto decoded = e2e::decode_png({reinterpret_cast<const char*>(png.data()), png.size()});
    if (!decoded) return std::nullopt;
    return DecodedPng{decoded->format, decoded->palette_colours,
                      {decoded->picture.width, decoded->picture.height, std::move(decoded->picture.pixels)}};
}

// Both figures are in steps of one 8-bit channel, 0 to 255. The mean runs over every channel of
// every pixel, so one badly wrong pixel shows in the largest error and a slight shift everywhere
// shows in the mean.
struct ColourError {
    int largest = 0;
    double mean = 0;
};

// Needs two pictures of the same size with at least one pixel: b is indexed by a's pixel count,
// and the mean divides by it. The caller asserts equal width and height first.
ColourError Difference(const Screenshot& a, const Screenshot& b) {
    ColourError e;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift : {0, 8, 16}) {
            // The shift binds tighter than the &, so this takes one channel. Both sides become int
            // before subtracting, as an unsigned difference would wrap: 0xC0 against 0xC4 gives 4.
            const int d = std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFF) -
                                   static_cast<int>(b.pixels[i] >> shift & 0xFF));
            e.largest = std::max(e.largest, d);
            sum += d;
        }
    e.mean = sum / (3.0 * a.pixels.size());
    return e;
}

// Both limits are inclusive.
struct PaletteCase {
    const char* name;
    Screenshot picture;
    int largestError;  // per channel
    double meanError;
};

// GoogleTest finds this by argument type when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

class PalettePng : public ::testing::TestWithParam<PaletteCase> {};

// The checks that later lines depend on are ASSERTs: there must be a decoded picture to look into,
// and its size must match before Difference walks both pixel arrays.
TEST_P(PalettePng, DecodesAsEightBitIndexedWithCloseColours) {
    const PaletteCase& c = GetParam();
    const std::vector<std::uint8_t> png = EncodePalettePng(c.picture);
    ASSERT_FALSE(png.empty());
    const std::optional<DecodedPng> decoded = DecodePng(png);
    ASSERT_TRUE(decoded) << "WIC reads it back";
    EXPECT_EQ(decoded->format, GUID_WICPixelFormat8bppIndexed);
    EXPECT_GT(decoded->paletteColours, 0u);
    EXPECT_LE(decoded->paletteColours, 256u);
    ASSERT_EQ(decoded->picture.width, c.picture.width);
    ASSERT_EQ(decoded->picture.height, c.picture.height);
    const ColourError error = Difference(decoded->picture, c.picture);
    EXPECT_LE(error.largest, c.largestError);
    EXPECT_LE(error.mean, c.meanError);
    std::printf("[ figures  ] %s: %dx%d, PNG %zu bytes, %u palette colours, error largest %d mean %.2f\n", c.name,
                c.picture.width, c.picture.height, png.size(), decoded->paletteColours, error.largest, error.mean);
    // Keeps the source picture, not the decoded one. A failed EXPECT above still gets here, a
    // failed ASSERT does not.
    KeepPicture(std::string("png_") + c.name, c.picture);
}

// The gradient has 256 * 128 = 32768 different colours for at most 256 entries, so many pixels
// must share an entry and its limits are wider. The names become part of the test names and of the
// kept files, so they have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, PalettePng,
                         ::testing::Values(
                             // Fewer colours than the palette holds: each gets an entry of its own.
                             // Wine's median cut counts colours at 5-6-5 bits and gives each entry the
                             // middle of its cell, so a colour may move by up to 4.
                             PaletteCase{"few_colours", FewColours(), 4, 4.0},
                             PaletteCase{"gradient", Gradient(256, 128), 24, 7.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PalettePng, NothingForAnEmptyPicture) { EXPECT_TRUE(EncodePalettePng(Screenshot{}).empty()); }

// Only builds a path and creates nothing. The process id keeps runs at the same time apart. A name
// with a folder in it gets the prefix on the folder, so that folder does not exist either.
std::wstring TempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"tarnwick_screenshot_" + std::to_wstring(::GetCurrentProcessId()) + L"_" + name;
}

// Returns fewer than count bytes for a short file and an empty string for a missing one: gcount
// tells how many were really read, and the resize drops the unused zeros.
std::string FileStart(const std::wstring& path, size_t count) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Replaces a file that is already there. The stream closes on return, so the bytes are written out
// before the test reads the file back.
void WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(BitmapFile, RoundTripKeepsEveryPixel) {
    const std::wstring path = TempFile(L"screenShot.bmp");
    // An odd width: the file pads its rows.
    const Screenshot picture = Gradient(101, 37);
    ASSERT_TRUE(WriteBitmapFile(picture, path));
    // The round trip alone would not prove the format, since ReadPictureFile also accepts a PNG
    // under a .bmp name.
    EXPECT_EQ(FileStart(path, 2), "BM") << "a Windows bitmap file";
    const std::optional<Screenshot> back = ReadPictureFile(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePicture(*back, picture));
    ::DeleteFileW(path.c_str());
}

// The reader has to go by the contents and not by the extension. The result is compared with the
// decoded PNG rather than with FewColours(), because the palette may already have moved the
// colours a little.
TEST(BitmapFile, ReadsWhateverPictureTheEditorSavedUnderTheName) {
    const std::wstring path = TempFile(L"saved_as_png.bmp");
    const std::vector<std::uint8_t> png = EncodePalettePng(FewColours());
    const std::optional<DecodedPng> saved = DecodePng(png);
    ASSERT_TRUE(saved);
    WriteBytes(path, png);
    const std::optional<Screenshot> back = ReadPictureFile(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePicture(*back, saved->picture));
    ::DeleteFileW(path.c_str());
}

TEST(BitmapFile, NothingForAFileThatIsNoPicture) {
    const std::wstring broken = TempFile(L"broken.bmp");
    // Has the right signature but ends after 7 bytes, before a bitmap's 14-byte file header is
    // complete, so checking the first two letters would not be enough.
    WriteBytes(broken, {'B', 'M', 1, 2, 3, 4, 5});
    EXPECT_FALSE(ReadPictureFile(broken));
    ::DeleteFileW(broken.c_str());
    EXPECT_FALSE(ReadPictureFile(TempFile(L"missing.bmp")));
}

TEST(BitmapFile, WritingIntoAMissingFolderFails) {
    EXPECT_FALSE(WriteBitmapFile(FewColours(), TempFile(L"no_such_folder\\screenShot.bmp")));
    EXPECT_FALSE(WriteBitmapFile(Screenshot{}, TempFile(L"empty.bmp")));
    // A false result could still leave an empty file on disk, so its absence is checked as well.
    EXPECT_EQ(::GetFileAttributesW(TempFile(L"empty.bmp").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing left behind";
}

// The tighter side of the box sets the scale for both sides. For 290x230 in 200x150 the height is
// tighter, and 290 * 150 / 230 = 189.1 gives a width of 189.
struct FitCase {
    int width, height, boxWidth, boxHeight;
    int expectedWidth, expectedHeight;
};

class ScaledToFitBox : public ::testing::TestWithParam<FitCase> {};

// Left half red, right half blue: the halves stay where they were.
TEST_P(ScaledToFitBox, KeepsTheProportionsAndThePicture) {
    const FitCase& c = GetParam();
    // Right and bottom edges are exclusive, so both halves use c.width / 2 and meet without a gap
    // or an overlap.
    const RECT left{0, 0, c.width / 2, c.height}, right{c.width / 2, 0, c.width, c.height};
    const Screenshot picture = Painted(c.width, c.height, {{left, 0xFF0000}, {right, 0x0000FF}});
    const Screenshot scaled = ScaledToFit(picture, c.boxWidth, c.boxHeight);
    ASSERT_EQ(scaled.width, c.expectedWidth);
    ASSERT_EQ(scaled.height, c.expectedHeight);
    // Equal sizes count as fitting. The picture must then come back pixel for pixel, which is
    // stricter than the sampling below.
    if (c.width <= c.boxWidth && c.height <= c.boxHeight) {
        EXPECT_TRUE(SamePicture(scaled, picture)) << "a picture that fits is left alone";
        return;
    }
    for (int y = 0; y < scaled.height; ++y) {
        // One column in from each side is far from the middle, where scaling may blend red into
        // blue. In the narrowest scaled picture, 50 wide, these are columns 1 and 48.
        EXPECT_EQ(scaled.At(1, y), 0xFF0000u) << "row " << y;
        EXPECT_EQ(scaled.At(scaled.width - 2, y), 0x0000FFu) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, ScaledToFitBox,
                         ::testing::Values(FitCase{400, 200, 100, 100, 100, 50},   // wider
                                           FitCase{200, 400, 100, 100, 50, 100},   // taller
                                           FitCase{290, 230, 200, 150, 189, 150},  // the main window's shape
                                           FitCase{300, 100, 300, 50, 150, 50},    // only the height is too big
                                           FitCase{50, 40, 100, 100, 50, 40},      // fits: unchanged
                                           FitCase{100, 100, 100, 100, 100, 100}));

// Covers a zero side, a negative side and a picture without pixels; each must give an empty
// picture rather than a division by zero or a negative size.
TEST(ScaledToFit, AnEmptyBoxOrPictureGivesNothing) {
    EXPECT_TRUE(ScaledToFit(FewColours(), 0, 100).Empty());
    EXPECT_TRUE(ScaledToFit(FewColours(), 100, -1).Empty());
    EXPECT_TRUE(ScaledToFit(Screenshot{}, 100, 100).Empty());
}

}  // namespace
}  // namespace crashrep::test
