/*
 * Computes the rectangles of the box in one pass from sizes and counts, without touching a window.
 * The width is settled first, since the text's height depends on it; the height decides how far
 * the buttons move down, and the lowest edge reached then gives the pages' top and the client
 * height.
 */
#include "box_layout.h"

#include <algorithm>

namespace crashrep::box {

BoxLayout LayOutBox(const BoxLayoutInput& in) {
    BoxLayout out;
    const int bw = in.button.cx, bh = in.button.cy;
    const int apps = in.applicationButtons, reports = in.reportButtons;

    // Three buttons 90 wide with gaps of 6 need 3 * 90 + 2 * 6 = 282; the guard avoids a negative
    // gap when there are none.
    const int reportRow = reports > 0 ? reports * bw + (reports - 1) * in.gap : 0;
    const int iconAndText = in.iconSize + in.margin + in.minTextWidth;
    const int left = std::max(reportRow, iconAndText);
    const int column = apps > 0 ? in.columnGap + bw : 0;
    // The top of the last button in the column: with margin 10, height 22, gap 6 and three buttons
    // it is 10 + 2 * 28 = 66.
    const int lowestApp = in.margin + std::max(apps - 1, 0) * (bh + in.gap);
    const int textX = in.margin + in.iconSize + in.margin;
    const auto textRightAt = [&](int width) {
        return apps > 0 ? width - in.margin - bw - in.columnGap : width - in.margin;
    };
    const auto textHeightAt = [&](int width) { return in.textHeight ? in.textHeight(textRightAt(width) - textX) : 0; };

    out.client.cx = std::max<int>(in.client.cx, in.margin + left + column + in.margin);
    int textHeight = textHeightAt(out.client.cx);
    if (apps > 0 && reports > 0) {
        constexpr int step = 16;
        // Widening helps only where both groups exist, because the text must end above a row level
        // with the column's last button. With the numbers above and a 32-pixel icon, a text 40
        // high ends at 60 and fits; one 70 high ends at 90 and does not.
        const auto fits = [&] { return in.margin + std::max(in.iconSize, textHeight) + in.margin <= lowestApp; };
        while (!fits() && out.client.cx < in.maxClientWidth) {
            // The last step is clipped to land on the limit. A box that starts at or beyond the
            // limit is never widened or narrowed here.
            out.client.cx = std::min<int>(out.client.cx + step, in.maxClientWidth);
            textHeight = textHeightAt(out.client.cx);
        }
    }

    const int columnX = out.client.cx - in.margin - bw;
    const int textRight = textRightAt(out.client.cx);
    const int topBlock = std::max(in.iconSize, textHeight);

    // The report row sits level with the lowest application button; when the
    // text needs more room, the whole column moves down with the row.
    const int belowText = in.margin + topBlock + in.margin;
    int shift = 0;
    int reportY = belowText;
    if (reports > 0 && apps > 0) {
        reportY = std::max(lowestApp, belowText);
        // Continuing the example, 90 against 66 moves the column down by 24, which keeps its last
        // button level with the row.
        shift = reportY - lowestApp;
    }

    out.icon = {in.margin, in.margin, in.margin + in.iconSize, in.margin + in.iconSize};
    // A text shorter than the icon stands at the icon's middle.
    const int textY = in.margin + std::max(0, (in.iconSize - textHeight) / 2);
    out.text = {textX, textY, textRight, textY + textHeight};

    // Starts at the text block, which is the lowest part when there are no buttons.
    int bottom = in.margin + topBlock;
    for (int i = 0; i < apps; ++i) {
        const int y = in.margin + shift + i * (bh + in.gap);
        out.applicationButtons.push_back({columnX, y, columnX + bw, y + bh});
        bottom = std::max(bottom, y + bh);
    }
    for (int i = 0; i < reports; ++i) {
        const int x = in.margin + i * (bw + in.gap);
        out.reportButtons.push_back({x, reportY, x + bw, reportY + bh});
        bottom = std::max(bottom, reportY + bh);
    }

    if (in.pages) {
        const int pagesTop = bottom + in.margin;
        out.client.cy = std::max<int>(in.client.cy, pagesTop + in.minPagesHeight + in.margin);
        out.pages = {in.margin, pagesTop, out.client.cx - in.margin, out.client.cy - in.margin};
    } else {
        out.client.cy = bottom + in.margin;
    }
    return out;
}

}  // namespace crashrep::box
