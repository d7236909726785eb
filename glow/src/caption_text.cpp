/*
 * Lays out and draws one caption on a GDI+ graphics, choosing between two text engines once, in
 * the constructor. The constructor leaves either font_ set for GDI+ or gdiFont_ for plain GDI, and
 * MeasureLeft and Draw test font_ first, then gdiFont_, so both calls use the same engine. An
 * empty caption makes no font at all. The graphics and the spec are held by reference and must
 * outlive the object.
 */
#include "caption_text.h"

#include <string>

#include "ui/graphics.h"

namespace glow {
namespace {

int GdiplusStyle(const LOGFONTW& lf) {
    int style = Gdiplus::FontStyleRegular;
    if (lf.lfWeight >= FW_BOLD) style |= Gdiplus::FontStyleBold;
    if (lf.lfItalic) style |= Gdiplus::FontStyleItalic;
    if (lf.lfUnderline) style |= Gdiplus::FontStyleUnderline;
    if (lf.lfStrikeOut) style |= Gdiplus::FontStyleStrikeout;
    return style;
}

// A DC to draw plain GDI text on, lent by the GDI+ graphics.
class LentDC {
public:
    // GetHDC ties up the graphics until ReleaseHDC, so no GDI+ call may be made on g during this
    // object's life. dc_ is declared before old_ because the SelectObject here needs it.
    LentDC(Gdiplus::Graphics& g, HFONT font) : g_(g), dc_(g.GetHDC()), old_(::SelectObject(dc_, font)) {}
    LentDC(const LentDC&) = delete;
    LentDC& operator=(const LentDC&) = delete;
    // The old font goes back first: a font still selected into a DC cannot be deleted properly.
    ~LentDC() {
        ::SelectObject(dc_, old_);
        g_.ReleaseHDC(dc_);
    }
    HDC get() const { return dc_; }

private:
    Gdiplus::Graphics& g_;
    HDC dc_;
    HGDIOBJ old_;
};

// Shared by measuring and drawing, so that both break lines at the same places.
constexpr UINT kWrapCentred = DT_WORDBREAK | DT_CENTER;

}  // namespace

CaptionText::CaptionText(Gdiplus::Graphics& g, const CaptionSpec& spec) : g_(g), spec_(spec) {
    format_.SetAlignment(Gdiplus::StringAlignmentCenter);
    format_.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format_.SetTrimming(Gdiplus::StringTrimmingNone);
    // An & underlines the next character, as DrawTextW does by default.
    format_.SetHotkeyPrefix(Gdiplus::HotkeyPrefixShow);
    if (spec.text.empty()) return;

    const CaptionFace face = spec.face ? *spec.face : ResolveCaptionFace(spec.font.lfFaceName, spec.systemFace);
    std::wstring_view gdiFace = face.name;
    if (face.gdiplus) {
        if (MakeGdiplusFont(face.name.c_str())) return;
        // A style the family lacks is a face GDI+ does not know: Arial then.
        gdiFace = L"Arial";
        if (IsScalableInstalledFont(gdiFace) && MakeGdiplusFont(L"Arial")) return;
    }
    LOGFONTW lf = spec.font;
    // copy writes no terminator, so at most LF_FACESIZE - 1 characters are taken and the null is
    // added after them.
    const std::size_t n = gdiFace.copy(lf.lfFaceName, LF_FACESIZE - 1);
    lf.lfFaceName[n] = L'\0';
    gdiFont_.reset(::CreateFontIndirectW(&lf));
}

CaptionText::~CaptionText() = default;

// On false font_ is null, which lets the constructor try another face or fall through to GDI.
bool CaptionText::MakeGdiplusFont(const wchar_t* face) {
    font_.reset();
    family_ = std::make_unique<Gdiplus::FontFamily>(face);
    if (family_->GetLastStatus() != Gdiplus::Ok) return false;
    const int style = GdiplusStyle(spec_.font);
    const LONG height = spec_.font.lfHeight;
    Gdiplus::REAL em = 12;  // height 0: GDI's default size
    if (height < 0) {
        em = static_cast<Gdiplus::REAL>(-height);
    } else if (height > 0) {
        // A cell height: ascent plus descent.
        const double cell = family_->GetCellAscent(style) + family_->GetCellDescent(style);
        // Scales the cell height down to the em height: with em 2048, ascent 1854 and descent 434,
        // a height of 20 gives 20 * 2048 / 2288, about 17.9 pixels.
        if (cell > 0) em = static_cast<Gdiplus::REAL>(height * family_->GetEmHeight(style) / cell);
    }
    font_ = std::make_unique<Gdiplus::Font>(family_.get(), em, style, Gdiplus::UnitPixel);
    if (font_->GetLastStatus() == Gdiplus::Ok) return true;
    font_.reset();
    return false;
}

double CaptionText::MeasureLeft(int W, int H) {
    const int length = static_cast<int>(spec_.text.size());
    // With no text the box has no width, so its left edge is the middle of the face.
    if (length == 0) return W / 2.0;
    if (font_) {
        Gdiplus::RectF box;
        g_.MeasureString(spec_.text.data(), length, font_.get(),
                         Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(W), static_cast<Gdiplus::REAL>(H)),
                         &format_, &box);
        return (W - box.Width) / 2.0;
    }
    if (!gdiFont_) return W / 2.0;
    LentDC dc(g_, gdiFont_.get());
    // DT_CALCRECT draws nothing and changes r to the size of the wrapped text; W goes in as the
    // wrapping width.
    RECT r{0, 0, W, H};
    ::DrawTextW(dc.get(), spec_.text.data(), length, &r, kWrapCentred | DT_CALCRECT);
    return (W - (r.right - r.left)) / 2.0;
}

void CaptionText::Draw(const FaceLayout& l) {
    const int length = static_cast<int>(spec_.text.size());
    if (length == 0) return;
    const TColor color = ui::ColorToRGB(spec_.color);
    if (font_) {
        g_.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, Red(color), Green(color), Blue(color)));
        g_.DrawString(spec_.text.data(), length, font_.get(),
                      Gdiplus::RectF(static_cast<Gdiplus::REAL>(l.captionX), static_cast<Gdiplus::REAL>(l.captionY),
                                     static_cast<Gdiplus::REAL>(l.captionW), static_cast<Gdiplus::REAL>(l.captionH)),
                      &format_, &brush);
        return;
    }
    if (!gdiFont_) return;
    LentDC dc(g_, gdiFont_.get());
    // DrawTextW centres vertically only single lines: measure, then offset.
    RECT measured{0, 0, l.captionW, l.captionH};
    ::DrawTextW(dc.get(), spec_.text.data(), length, &measured, kWrapCentred | DT_CALCRECT);
    // A text 16 high in a box 40 high starts 12 below captionY. A text higher than the box gets a
    // negative offset and starts above it.
    const int top = l.captionY + (l.captionH - (measured.bottom - measured.top)) / 2;
    RECT r{l.captionX, top, l.captionX + l.captionW, l.captionY + l.captionH};
    ::SetTextColor(dc.get(), color);
    ::SetBkMode(dc.get(), TRANSPARENT);
    ::DrawTextW(dc.get(), spec_.text.data(), length, &r, kWrapCentred);
}

}  // namespace glow
