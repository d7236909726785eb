/*
 * Judges captured window parts by sorting pixels into colour classes, then measuring the bounds,
 * row bands and runs that each class forms. The text checks share begins_at and text_lines and
 * return an assertion result that carries the measurements. find_picture instead compares pixel by
 * pixel at candidate positions. underlined_blue_text reports the underline's row, which
 * lift_underline needs to erase it before a part is saved with its expected words.
 */
#include "window_paint.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/ink.h"
#include "e2e/paths.h"

namespace e2e {
namespace {

bool dark(std::uint32_t p) { return luma(p) < 128; }
// Only nearly full-strength ink counts: a half-covered edge pixel such as 0x8080FF passes
// blue_over_white but not this, so smoothing does not widen the measured text.
bool strong_blue(std::uint32_t p) { return blue(p) >= 224 && red(p) < 96 && green(p) < 96; }
// clBlue over white, smoothed at the letters' edges: red and green fall together, blue stays.
bool blue_over_white(std::uint32_t p) { return blue(p) >= 240 && std::abs(red(p) - green(p)) <= 8; }
// The whole value is compared, so a pixel with anything in its top byte is not white.
bool white(std::uint32_t p) { return p == 0xFFFFFF; }

std::string describe(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "{%ld,%ld,%ld,%ld}", r.left, r.top, r.right, r.bottom);
    return text;
}

// Bands of rows with ink, leaving out specks a few rows high (smoothing at an edge).
std::vector<std::pair<int, int>> text_lines(const image& area) {
    std::vector<std::pair<int, int>> lines;
    // Both ends of a band are inclusive: rows 10 to 13 are four high and dropped, rows 10 to 14
    // are kept.
    for (const auto& band : row_bands(area, dark))
        if (band.second - band.first + 1 >= 5) lines.push_back(band);
    return lines;
}

// Ink that begins at `left` (within a pixel or two for the letters' own margins).
::testing::AssertionResult begins_at(const std::optional<RECT>& ink, int left, const char* what) {
    if (!ink) return ::testing::AssertionFailure() << "no " << what;
    if (std::abs(ink->left - left) > 2)
        return ::testing::AssertionFailure() << what << " at " << describe(*ink) << " does not begin at " << left;
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult centred_text(const image& area) {
    const auto ink = bounds_of(area, dark);
    if (!ink) return ::testing::AssertionFailure() << "no text in an area " << area.width << " wide";
    // In half pixels, so an odd leftover pixel counts as centred.
    const int off_centre = (ink->left + ink->right) - area.width;
    // Four half pixels allow a shift of two pixels. In an area 250 wide, ink from 61 to 185 gives
    // -4 and passes; from 60 to 185 gives -5 and fails.
    if (std::abs(off_centre) > 4)
        return ::testing::AssertionFailure() << "text at " << describe(*ink) << " is not centred in an area "
                                             << area.width << " wide";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult line_starting_at(const image& area, int left) {
    // An area without ink already fails here, before lines are counted.
    if (auto begins = begins_at(bounds_of(area, dark), left, "text"); !begins) return begins;
    if (const auto lines = text_lines(area); lines.size() != 1)
        return ::testing::AssertionFailure() << lines.size() << " lines of text, not one";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult two_lines(const image& area) {
    const auto lines = text_lines(area);
    if (lines.size() != 2) {
        auto failure = ::testing::AssertionFailure() << lines.size() << " lines of text, not two; rows:";
        for (const auto& [first, last] : lines) failure << " " << first << "-" << last;
        return failure;
    }
    return ::testing::AssertionSuccess();
}

std::optional<RECT> find_picture(const image& face, const image& picture) {
    std::vector<std::pair<POINT, std::uint32_t>> opaque;
    // Only fully opaque pixels are compared, since the others would mix with whatever the face
    // shows behind them. The mask drops alpha so that plain colours are compared.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (alpha(picture.at(x, y)) == 255) opaque.push_back({{x, y}, picture.at(x, y) & 0xFFFFFF});
    // An empty list would have no misses and so match the first position tried.
    if (opaque.empty()) return std::nullopt;
    // Drawing may move a shade by a few levels; a picture that is not there misses most pixels.
    constexpr int tolerance = 12;
    // Two per cent may miss: 200 opaque pixels allow 4, and fewer than 50 allow none.
    const size_t misses_allowed = opaque.size() / 50;
    const int middle = (face.height - picture.height) / 2;
    // Tries up to five rows about the middle: a face 65 high and a picture 32 high give tops 14 to
    // 18. The size conditions here and in the next loop keep every lookup inside the face.
    for (int top = std::max(0, middle - 2); top <= middle + 2 && top + picture.height <= face.height; ++top) {
        for (int left = 0; left <= face.width / 3 && left + picture.width <= face.width; ++left) {
            size_t misses = 0;
            for (const auto& [at, colour] : opaque) {
                // A miss is counted only when the colour is out of tolerance; the first one beyond
                // the allowance ends this position, and the check below then rejects it.
                if (colour_distance(face.at(left + at.x, top + at.y), colour) > tolerance && ++misses > misses_allowed)
                    break;
            }
            if (misses <= misses_allowed) return RECT{left, top, left + picture.width, top + picture.height};
        }
    }
    return std::nullopt;
}

::testing::AssertionResult underlined_blue_text(const image& area, int left, int& underline) {
    // Pure white passes blue_over_white too, so this rejects only foreign colours; the next check
    // makes sure that enough ground is left.
    if (const int others = count_of(area, [](std::uint32_t p) { return !blue_over_white(p); }); others > 0)
        return ::testing::AssertionFailure() << others << " pixels are neither white, clBlue nor a blend of them";
    if (const int background = count_of(area, white); background * 2 < area.width * area.height)
        return ::testing::AssertionFailure() << "the ground is not white: " << background << " white pixels of "
                                             << area.width * area.height;
    const auto ink = bounds_of(area, strong_blue);
    // This also fails when there is no strong blue at all, so ink holds a value from here on.
    if (auto begins = begins_at(ink, left, "blue text"); !begins) return begins;
    if (ink->bottom - ink->top < 8)
        return ::testing::AssertionFailure() << "blue ink at " << describe(*ink) << " is too low for letters";
    // The line: the row with the longest blue run, in the lower third below the letters.
    int longest = 0;
    for (int y = ink->top; y < ink->bottom; ++y) {
        // The strict comparison keeps the topmost of equally long rows. The caller's underline is
        // first written here, so an earlier failure leaves it unchanged.
        if (const int run = longest_run(area, y, strong_blue); run > longest) {
            longest = run;
            underline = y;
        }
    }
    const int width = ink->right - ink->left;
    // The run must cover nine tenths of the ink's width: 90 pixels of 100.
    if (longest * 10 < width * 9)
        return ::testing::AssertionFailure() << "no underline: the longest blue run is " << longest << " of " << width;
    // With ink 15 rows high, the line must lie at least 10 rows below its top.
    if ((underline - ink->top) * 3 < (ink->bottom - ink->top) * 2)
        return ::testing::AssertionFailure() << "the longest blue run, row " << underline << ", is not under the text "
                                             << describe(*ink);
    return ::testing::AssertionSuccess();
}

image lift_underline(image area, int underline) {
    // Row 0 has no row above to test for a letter, so it is left alone like a row outside the
    // image.
    if (underline <= 0 || underline >= area.height) return area;
    for (int x = 0; x < area.width; ++x) {
        // Red falls as blue ink covers white, so a low value above marks a letter reaching the
        // line; those pixels stay to keep its stroke whole.
        const bool letter_above = red(area.at(x, underline - 1)) < 200;
        if (!letter_above) area.pixels[static_cast<size_t>(underline) * area.width + x] = 0xFFFFFF;
    }
    return area;
}

void save_for_reading(const image& part, const std::wstring& dir, const std::wstring& name, const std::wstring& text) {
    std::filesystem::create_directories(std::filesystem::path(dir));
    // A failed save is recorded without stopping, so the expected text is still written. Binary
    // mode keeps the line ending a single newline.
    EXPECT_TRUE(save_png(part, dir + L"\\" + name + L".png")) << "could not save " << utf8(name);
    std::ofstream{std::filesystem::path(dir + L"\\" + name + L".expected"), std::ios::binary} << utf8(text) << "\n";
}

}  // namespace e2e
