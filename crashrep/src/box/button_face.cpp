/*
 * Measures and paints a push button from its caption, glyph and state. DrawButtonFace draws the
 * plate first, then glyph and caption over it, and the focus rectangle last. ButtonContentWidth
 * uses the same padding, glyph size and font, so a button made that wide has room for its caption;
 * a change to one must be made in the other.
 */
#include "button_face.h"

#include <algorithm>

namespace crashrep::box {
namespace {

COLORREF Mix(COLORREF a, COLORREF b, int percentOfB) {
    // Each channel is weighted in whole percent and rounded down: 14 percent of 0 mixed into 255
    // gives 255 * 86 / 100 = 219. With percentOfB between 0 and 100 the result always fits a byte.
    const auto mix = [&](int x, int y) { return static_cast<BYTE>((x * (100 - percentOfB) + y * percentOfB) / 100); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    win32::unique_hbrush brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &r, brush.get());
}

// The rectangle is taken by value, since it shrinks by one pixel a side for each ring drawn.
void Frame(HDC dc, RECT r, COLORREF colour, int thickness) {
    win32::unique_hbrush brush(::CreateSolidBrush(colour));
    for (int i = 0; i < thickness; ++i) {
        ::FrameRect(dc, &r, brush.get());
        ::InflateRect(&r, -1, -1);
    }
}

SIZE GlyphSize(const BoxStyle& style, const Glyph& glyph) {
    return {style.Scale(glyph.Size().cx), style.Scale(glyph.Size().cy)};
}

// The flat face: a light plate with a thin line, tinted with the selection
// colour under the pointer and while held; the default button's line is the
// selection colour and twice as thick.
void DrawFlatPlate(HDC dc, const RECT& r, const BoxStyle& style, const ButtonLook& look) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF white = ::GetSysColor(COLOR_WINDOW);
    const COLORREF accent = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF plate = Mix(face, white, 60);
    // The order gives the precedence: disabled beats pressed, and pressed beats hot, as a held
    // button usually has the pointer over it too.
    if (!look.enabled) plate = face;
    else if (look.pressed) plate = Mix(white, accent, 30);
    else if (look.hot) plate = Mix(white, accent, 14);
    Fill(dc, r, plate);
    const bool accented = look.enabled && (look.isDefault || look.hot || look.pressed);
    // Thickness follows the default state alone; hover and press change the colour but keep a
    // one-pixel line.
    Frame(dc, r, accented ? accent : shadow, look.enabled && look.isDefault ? style.Scale(2) : 1);
}

void DrawRaisedPlate(HDC dc, RECT r, const ButtonLook& look) {
    if (look.isDefault && look.enabled) {
        // The default frame takes the outermost pixel, and the button is drawn one pixel smaller
        // inside it so that it doesn't cover the frame.
        Frame(dc, r, ::GetSysColor(COLOR_WINDOWFRAME), 1);
        ::InflateRect(&r, -1, -1);
    }
    ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (look.pressed ? DFCS_PUSHED : 0));
}

}  // namespace

int ButtonContentWidth(HDC dc, const BoxStyle& style, const std::wstring& caption, const Glyph& glyph) {
    win32::select_object font(dc, style.ButtonFont());
    // DT_CALCRECT writes the needed size into this rectangle and draws nothing.
    RECT text{};
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    int width = 2 * style.ButtonPadding() + (text.right - text.left);
    if (glyph) width += GlyphSize(style, glyph).cx + style.GlyphGap();
    return width;
}

void DrawButtonFace(HDC dc, const RECT& bounds, const BoxStyle& style, const std::wstring& caption, const Glyph& glyph,
                    const ButtonLook& look) {
    if (style.UglyButtons()) DrawRaisedPlate(dc, bounds, look);
    else DrawFlatPlate(dc, bounds, style, look);

    RECT content = bounds;
    ::InflateRect(&content, -style.ButtonPadding(), 0);
    // Glyph and caption move together by one pixel, so the content seems to sink with the plate.
    if (look.pressed) ::OffsetRect(&content, 1, 1);

    UINT align = DT_CENTER;
    if (glyph) {
        const SIZE g = GlyphSize(style, glyph);
        // Centres the glyph vertically: in a button 22 high, a glyph 16 high starts 3 pixels down.
        const int top = content.top + ((content.bottom - content.top) - g.cy) / 2;
        glyph.Draw(dc, {content.left, top, content.left + g.cx, top + g.cy});
        // The caption gets what is left of the glyph's right edge plus the gap, and is then
        // aligned left; without a glyph it is centred in the full content.
        content.left += g.cx + style.GlyphGap();
        align = DT_LEFT;
    }

    win32::select_object font(dc, style.ButtonFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &content,
                align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);

    if (look.focused) {
        // Taken from the bounds and not from the content, so the focus rectangle stays put while
        // the button is pressed.
        RECT focus = bounds;
        const int inset = style.Scale(style.UglyButtons() ? 4 : 3);
        ::InflateRect(&focus, -inset, -inset);
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        ::DrawFocusRect(dc, &focus);
    }
}

}  // namespace crashrep::box
