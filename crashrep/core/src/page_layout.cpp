/*
 * Computes where everything on a page goes, without drawing. The width is settled first, as the
 * largest of what the page, its heading, its controls and its foot buttons need; the heights then
 * follow from top to bottom: heading band, panel, foot. Text sizes come from the caller's
 * PageTextMetrics. The results for controls and pictures stand at the same index as the page's
 * controls, and a hidden button keeps its default rectangle.
 */
#include "crashrep/page_layout.h"

#include <algorithm>
#include <cmath>

namespace crashrep {

namespace {

using L = PageLook;

int ButtonHeight(const PageTextMetrics& m) { return std::max(L::kButtonHeight, m.lineHeight + 8); }

int ButtonWidth(const PageControl& b, const PageTextMetrics& m) {
    // The caption needs the padding on both sides, hence twice.
    return std::max({b.minWidth, L::kButtonMinWidth, m.textWidth(ShownCaption(b)) + 2 * L::kButtonTextPadding});
}

int CheckBoxWidth(const PageControl& c, const PageTextMetrics& m) {
    return L::kCheckBoxSize + L::kCheckBoxTextGap + m.textWidth(c.caption) + 2;
}

// This is the frame's thickness on one side, so callers add or subtract it twice.
int ImageFrame(const PageControl& c) { return (c.border ? 1 : 0) + (c.clickable ? L::kClickableFrame : 0); }

// The width that a control asks of the panel's content.
int WidthWanted(const PageModel& page, int i, const PageTextMetrics& m) {
    const PageControl& c = page.Control(i);
    switch (c.kind) {
    case ControlKind::Button: return ButtonWidth(c, m);
    case ControlKind::CheckBox: return CheckBoxWidth(c, m);
    case ControlKind::Image:
        // The cap keeps a large screenshot from widening the page without limit; the frame comes
        // on top of it.
        return std::min(NaturalImageBox(c, page.PictureOf(i)).width, L::kMaxImageRoomWidth) + 2 * ImageFrame(c);
    default: return 0;  // labels wrap, edits take what there is
    }
}

}  // namespace

// Shrinks to fit but never enlarges, and keeps the proportions by using the smaller scale: 1600 x
// 900 in a room of 400 x 300 has scales 0.25 and 0.33 and becomes 400 x 225. A side that would
// round to 0 stays at 1.
PageSize FitWithin(PageSize picture, PageSize room) {
    if (picture.width <= room.width && picture.height <= room.height) return picture;
    const double scale = std::min(static_cast<double>(room.width) / picture.width,
                                  static_cast<double>(room.height) / picture.height);
    return {std::max(1, static_cast<int>(std::lround(picture.width * scale))),
            std::max(1, static_cast<int>(std::lround(picture.height * scale)))};
}

// Each side is settled on its own: the control's size, else the picture's, else 32. A control of
// width 100 without a height gives a 640 x 480 picture a box of 100 x 480.
PageSize NaturalImageBox(const PageControl& image, const Picture* picture) {
    const bool have = picture && !picture->Empty();
    return {image.width > 0 ? image.width : have ? picture->width : 32,
            image.height > 0 ? image.height : have ? picture->height : 32};
}

PageLayout LayOutPage(const PageModel& page, const PageTextMetrics& m) {
    const int n = static_cast<int>(page.Controls().size());
    PageLayout out;
    out.controls.resize(n);
    out.pictureBoxes.resize(n);

    // The width: the page's own least width, else what its parts need.
    const int numberSide = m.lineHeight + 6;
    // Three numbers need three squares and two gaps; the maximum keeps a count of 0 from giving a
    // negative gap.
    const int numbersWidth = page.Count() * numberSide + std::max(0, page.Count() - 1) * L::kNumberGap;
    int footWidth = 0;
    // Three gaps are reserved per button although the foot puts only one after each, which keeps
    // Cancel well apart from the left-hand buttons.
    for (int i = 0; i < kStandardButtons; ++i)
        if (page.Control(i).visible) footWidth += ButtonWidth(page.Control(i), m) + L::kButtonGap * 3;
    int content = L::kBaseContentWidth;
    // Starts after the standard buttons, which stand outside the panel and are counted in
    // footWidth.
    for (int i = kStandardButtons; i < n; ++i) content = std::max(content, WidthWanted(page, i, m));
    const int inset = L::kMargin + L::kPanelPadding;
    out.clientWidth = std::max({page.Description().minWidth, content + 2 * inset,
                                2 * L::kMargin + m.headingWidth(page.Description().message) + 24 + numbersWidth,
                                2 * L::kMargin + footWidth});
    // The heading, the foot or the page's own minimum may have widened the page, so the content
    // takes up the final width before labels are wrapped to it.
    content = out.clientWidth - 2 * inset;

    // The heading band, the page numbers right-aligned and centred in it.
    out.band = {0, 0, out.clientWidth, 2 * L::kBandPadding + std::max(m.headingHeight, numberSide)};
    out.heading = {L::kMargin, (out.band.bottom - m.headingHeight) / 2,
                   out.clientWidth - L::kMargin - numbersWidth - 24, (out.band.bottom + m.headingHeight) / 2};
    // Starting left by the whole row's width makes the last number end at the right margin.
    for (int k = 0, x = out.clientWidth - L::kMargin - numbersWidth; k < page.Count(); ++k) {
        const int top = (out.band.bottom - numberSide) / 2;
        out.numbers.push_back({x, top, x + numberSide, top + numberSide});
        x += numberSide + L::kNumberGap;
    }

    // The controls after the standard buttons, top to bottom inside the panel.
    out.panel = {L::kMargin, out.band.bottom + L::kMargin, out.clientWidth - L::kMargin, 0};
    const int left = out.panel.left + L::kPanelPadding;
    int y = out.panel.top + L::kPanelPadding;
    int lastGap = 0;
    for (int i = kStandardButtons; i < n; ++i) {
        const PageControl& c = page.Control(i);
        int width = content, height = 0;
        switch (c.kind) {
        case ControlKind::Label: height = std::max(m.lineHeight, m.wrappedHeight(ShownCaption(c), content)); break;
        case ControlKind::Edit: height = std::max(1, c.lines) * m.lineHeight + 2 * L::kEditPadding; break;
        case ControlKind::CheckBox:
            width = std::min(content, CheckBoxWidth(c, m));
            height = std::max(m.lineHeight, L::kCheckBoxSize) + 4;
            break;
        case ControlKind::Button:
            // This goes on with the next control, so a hidden button takes neither height nor gap.
            if (!c.visible) continue;
            width = std::min(content, ButtonWidth(c, m));
            height = ButtonHeight(m);
            break;
        case ControlKind::Image: {
            const int frame = ImageFrame(c);
            // The frame is taken off the room first, so that picture and frame together stay
            // within the content's width.
            const PageSize room{std::min(content, L::kMaxImageRoomWidth) - 2 * frame, L::kMaxImageRoomHeight};
            const PageSize box = FitWithin(NaturalImageBox(c, page.PictureOf(i)), room);
            out.pictureBoxes[i] = box;
            width = box.width + 2 * frame;
            height = box.height + 2 * frame;
            break;
        }
        }
        out.controls[i] = {left, y, left + width, y + height};
        // A spacing of 0 or less means the default gap, which is chosen apart for labels.
        lastGap = c.spacing > 0 ? c.spacing : c.kind == ControlKind::Label ? L::kGapAfterLabel : L::kGapAfterControl;
        y += height + lastGap;
    }
    // The gap after the last control is taken back, leaving just the padding below it. With no
    // control placed, lastGap is 0 and the panel is two paddings high.
    out.panel.bottom = y - lastGap + L::kPanelPadding;

    // The standard buttons at the foot: Continue at the left, Skip right of it, Cancel at the right.
    const int footTop = out.panel.bottom + L::kMargin;
    const int bh = ButtonHeight(m);
    int x = L::kMargin;
    // x moves on only for visible buttons, so Skip takes the left margin when Continue is hidden.
    for (int i : {kContinueIndex, kSkipIndex}) {
        if (!page.Control(i).visible) continue;
        const int w = ButtonWidth(page.Control(i), m);
        out.controls[i] = {x, footTop, x + w, footTop + bh};
        x += w + L::kButtonGap;
    }
    if (page.Control(kCancelIndex).visible) {
        const int w = ButtonWidth(page.Control(kCancelIndex), m);
        out.controls[kCancelIndex] = {out.clientWidth - L::kMargin - w, footTop, out.clientWidth - L::kMargin,
                                      footTop + bh};
    }
    // The foot's height counts even when no standard button is visible.
    out.clientHeight = footTop + bh + L::kMargin;
    return out;
}

}  // namespace crashrep
