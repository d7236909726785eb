/*
 * Draws the page and its owner-drawn controls with plain GDI into the device context it is given,
 * keeping no state between calls. The background is built in layers, from the body colour up to
 * the frames round the edits, so later steps cover earlier ones. Buttons and check boxes take
 * their look from the state bits that Windows passes with the draw request. The small helpers make
 * a brush for each call, and the text helper uses whichever font its caller has selected.
 */
#include "page_painting.h"

#include <algorithm>

#include "win32/handles.h"

namespace crashrep {

namespace {

using win32::select_object;
using win32::unique_hbrush;

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    const unique_hbrush brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &r, brush.get());
}

// The border is one pixel wide and lies inside the rectangle, so a frame drawn after a fill of the
// same rectangle covers its outermost pixels.
void Frame(HDC dc, const RECT& r, COLORREF colour) {
    const unique_hbrush brush(::CreateSolidBrush(colour));
    ::FrameRect(dc, &r, brush.get());
}

// The font must be selected beforehand. The text colour and the transparent background mode stay
// set on the DC afterwards. DT_NOPREFIX shows an ampersand as it is instead of underlining the
// next letter.
void Text(HDC dc, const std::wstring& text, RECT r, COLORREF colour, UINT format) {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colour);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX);
}

void PaintNumbers(HDC dc, const PageBackground& page, const look::PageFonts& fonts) {
    for (std::size_t k = 0; k < page.layout.numbers.size(); ++k) {
        const RECT box = ToRect(page.layout.numbers[k]);
        // `k` counts from 0 and the page number from 1, so page 2 highlights the box at k = 1.
        const bool current = static_cast<int>(k) + 1 == page.number;
        const std::wstring digits = std::to_wstring(k + 1);
        if (current) {
            Fill(dc, box, look::kAccent);
            const select_object font(dc, fonts.bold.get());
            Text(dc, digits, box, RGB(255, 255, 255), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else {
            Frame(dc, box, look::kPanelFrame);
            const select_object font(dc, fonts.normal.get());
            Text(dc, digits, box, look::kOtherNumber, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
}

}  // namespace

void PaintPageBackground(HDC dc, const RECT& client, const PageBackground& page, const look::PageFonts& fonts) {
    Fill(dc, client, look::kBody);
    const RECT band = ToRect(page.layout.band);
    Fill(dc, band, look::kBand);
    // The bottom edge of a RECT is exclusive: with a band bottom of 60 the line fills pixel row
    // 59, the last one of the band.
    Fill(dc, {band.left, band.bottom - 1, band.right, band.bottom}, look::kBandLine);
    {
        const select_object font(dc, fonts.bold.get());
        Text(dc, page.heading, ToRect(page.layout.heading), look::kText,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    PaintNumbers(dc, page, fonts);

    const RECT panel = ToRect(page.layout.panel);
    Fill(dc, panel, look::kPanel);
    Frame(dc, panel, look::kPanelFrame);
    // The two vectors run in parallel, so each frame needs its own entry in editFocused.
    for (std::size_t i = 0; i < page.editFrames.size(); ++i)
        Frame(dc, page.editFrames[i], page.editFocused[i] ? look::kAccent : look::kEditFrame);
}

void PaintFlatButton(const DRAWITEMSTRUCT& item, const std::wstring& caption, HFONT font) {
    HDC dc = item.hDC;
    const RECT r = item.rcItem;
    const bool disabled = item.itemState & ODS_DISABLED;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool focused = item.itemState & ODS_FOCUS;
    // Disabled is tested first and so overrides pressed and focused, here and in the frame colour
    // below.
    Fill(dc, r, disabled ? look::kBody : pressed ? look::kButtonPressed : look::kButtonFace);
    Frame(dc, r, disabled ? look::kPanelFrame : focused || pressed ? look::kAccent : look::kButtonFrame);
    if (focused && !disabled) {
        RECT inner = r;
        ::InflateRect(&inner, -1, -1);
        // A second line just inside the first makes the focused border two pixels thick.
        Frame(dc, inner, look::kAccent);
    }
    RECT text = r;
    // The caption moves one pixel right and down, so the button seems to sink.
    if (pressed) ::OffsetRect(&text, 1, 1);
    const select_object selected(dc, font);
    Text(dc, caption, text, disabled ? look::kDisabledText : look::kText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void PaintFlatCheckBox(const DRAWITEMSTRUCT& item, const std::wstring& caption, bool checked, HFONT font) {
    HDC dc = item.hDC;
    const RECT r = item.rcItem;
    const bool disabled = item.itemState & ODS_DISABLED;
    const bool focused = item.itemState & ODS_FOCUS;
    Fill(dc, r, look::kPanel);
    const int size = PageLook::kCheckBoxSize;
    // Centres the box in the item's height: a 13-pixel box in a 21-pixel row would start (21 - 13)
    // / 2 = 4 pixels down.
    const int top = r.top + (r.bottom - r.top - size) / 2;
    const RECT box{r.left, top, r.left + size, top + size};
    const COLORREF ink = disabled ? look::kDisabledText : look::kAccent;
    if (checked) {
        Fill(dc, box, ink);
        // The tick, two strokes in white.
        const win32::unique_handle<HPEN, win32::detail::delete_gdi> pen(::CreatePen(PS_SOLID, 2, RGB(255, 255, 255)));
        const select_object selectedPen(dc, pen.get());
        // The points are fixed offsets from the box's corner and do not scale with kCheckBoxSize,
        // so a new size needs new points.
        const POINT tick[] = {{box.left + 3, top + 6}, {box.left + 5, top + 9}, {box.left + 10, top + 3}};
        ::Polyline(dc, tick, 3);
    } else {
        Fill(dc, box, RGB(255, 255, 255));
        Frame(dc, box, disabled ? look::kPanelFrame : RGB(90, 90, 90));
    }
    RECT text{box.right + PageLook::kCheckBoxTextGap, r.top, r.right, r.bottom};
    const select_object selected(dc, font);
    Text(dc, caption, text, disabled ? look::kDisabledText : look::kText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        // Measuring narrows the right edge to the end of the caption, so the focus ring hugs the
        // text rather than the whole item; the cap at r.right keeps a long caption's ring inside
        // the item. The font must still be selected here.
        RECT measured = text;
        ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured,
                    DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        RECT ring{text.left - 2, r.top + 1, std::min(measured.right + 2, r.right), r.bottom - 1};
        ::SetTextColor(dc, look::kText);
        ::SetBkColor(dc, look::kPanel);
        ::DrawFocusRect(dc, &ring);
    }
}

}  // namespace crashrep
