/*
 * Scans captures with a caller's predicate that decides which pixels count as ink. Coordinates are
 * relative to the scanned image. Rectangles have exclusive right and bottom edges, while row bands
 * include both their first and last row.
 */
#include "e2e/ink.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

int colour_distance(std::uint32_t a, std::uint32_t b) {
    return std::max({std::abs(red(a) - red(b)), std::abs(green(a) - green(b)), std::abs(blue(a) - blue(b))});
}

std::optional<RECT> bounds_of(const image& picture, const pixel_test& ink) {
    std::optional<RECT> box;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (!ink(picture.at(x, y))) continue;
            if (!box) box = RECT{x, y, x + 1, y + 1};
            box->left = std::min<LONG>(box->left, x);
            box->right = std::max<LONG>(box->right, x + 1);
            // Rows are visited from the top, so the first hit fixes the top edge and the bottom
            // just follows the current row.
            box->bottom = y + 1;
        }
    return box;
}

int count_of(const image& picture, const pixel_test& ink) {
    return static_cast<int>(std::count_if(picture.pixels.begin(), picture.pixels.end(), ink));
}

std::vector<std::pair<int, int>> row_bands(const image& picture, const pixel_test& ink) {
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < picture.height; ++y) {
        bool inked = false;
        for (int x = 0; x < picture.width && !inked; ++x) inked = ink(picture.at(x, y));
        if (!inked) continue;
        // Ink in rows 3, 4 and 7 gives the bands {3, 4} and {7, 7}.
        if (!bands.empty() && bands.back().second == y - 1) bands.back().second = y;
        else bands.emplace_back(y, y);
    }
    return bands;
}

// The row y must lie inside the picture, because at() does not check it.
int longest_run(const image& picture, int y, const pixel_test& ink) {
    int longest = 0, run = 0;
    for (int x = 0; x < picture.width; ++x) {
        run = ink(picture.at(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace e2e
