// Where everything of an assistant page stands, worked out from the page and
// the sizes of its texts: the heading band with the bold heading and the page
// numbers at its right, the framed panel with the controls from top to
// bottom, and the row of the standard buttons at the foot.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "crashrep/page_model.h"

namespace crashrep {

struct PageRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const PageRect&) const = default;
};

struct PageSize {
    int width = 0, height = 0;
    bool operator==(const PageSize&) const = default;
};

// The sizes of texts in the page's fonts, measured by whoever draws them.
struct PageTextMetrics {
    int lineHeight = 13;     // one line of the page font
    int headingHeight = 13;  // one line of the bold heading font
    std::function<int(std::string_view)> textWidth;                 // one line, page font
    std::function<int(std::string_view)> headingWidth;              // one line, bold font
    std::function<int(std::string_view, int width)> wrappedHeight;  // wrapped to `width`, page font
};

// Design values of the page, in pixels.
struct PageLook {
    static constexpr int kMargin = 12;          // round the page's parts
    static constexpr int kBandPadding = 12;     // above and below the heading
    static constexpr int kPanelPadding = 12;    // inside the panel's frame
    static constexpr int kBaseContentWidth = 360;
    static constexpr int kMaxImageRoomWidth = 560;
    static constexpr int kMaxImageRoomHeight = 320;
    static constexpr int kGapAfterLabel = 3;
    static constexpr int kGapAfterControl = 10;
    static constexpr int kButtonGap = 6;
    static constexpr int kButtonHeight = 22;       // at least; taller for a taller font
    static constexpr int kButtonMinWidth = 75;
    static constexpr int kButtonTextPadding = 14;  // each side
    static constexpr int kEditPadding = 4;         // frame and inner gap, each side
    static constexpr int kCheckBoxSize = 13;
    static constexpr int kCheckBoxTextGap = 6;
    static constexpr int kClickableFrame = 4;      // the frame of a clickable image, outside its picture
    static constexpr int kNumberGap = 4;
};

struct PageLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    PageRect band;                       // the heading band across the top
    PageRect heading;
    std::vector<PageRect> numbers;       // page 1 .. count
    PageRect panel;                      // the framed panel of the controls
    std::vector<PageRect> controls;      // by control index; empty for a hidden button
    std::vector<PageSize> pictureBoxes;  // by control index: an image's box inside its frame
};

// The picture's own size when it fits `room`, else scaled down into it with
// its proportions kept (at least one pixel each way).
PageSize FitWithin(PageSize picture, PageSize room);

// An image's box before the page's room limits it: its Width and Height, each
// 0 taking the picture's own size, or 32 without a picture.
PageSize NaturalImageBox(const PageControl& image, const Picture* picture);

PageLayout LayOutPage(const PageModel& page, const PageTextMetrics& metrics);

}  // namespace crashrep
