/*
 * Finds the boxes by columns: the white band's height is measured down column 2, then each
 * unbroken run of columns in the right half with a non-white pixel counts as one box. If several
 * boxes hold accent pixels, the last one is reported as current.
 */
#include "e2e/page_numbers.h"

#include "e2e/capture.h"
#include "e2e/ink.h"

namespace e2e {

page_numbers page_numbers_shown(HWND page) {
    // A page that never settles gives an empty image, so both loops are skipped and both numbers
    // stay 0.
    const image client = capture_client_settled(page, std::chrono::seconds(3));
    int band = 0;
    while (band < client.height && client.at(2, band) == 0xFFFFFF) ++band;
    page_numbers shown;
    bool in_box = false, box_has_accent = false;
    for (int x = client.width / 2; x < client.width; ++x) {
        bool ink = false, accent = false;
        for (int y = 0; y < band; ++y) {
            const std::uint32_t p = client.at(x, y);
            ink = ink || p != 0xFFFFFF;
            accent = accent || (blue(p) > 150 && red(p) < 60);
        }
        if (ink && !in_box) {
            ++shown.count;
            box_has_accent = false;
        }
        if (accent && !box_has_accent) {
            box_has_accent = true;
            shown.current = shown.count;
        }
        in_box = ink;
    }
    return shown;
}

}  // namespace e2e
