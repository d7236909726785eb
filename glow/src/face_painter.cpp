#include "glow/face_painter.h"

#include "caption_text.h"
#include "gdiplus_api.h"
#include "glow/layout.h"
#include "picture_draw.h"
#include "vcl/handles.h"

namespace glow {
namespace {

using Gdiplus::REAL;

constexpr REAL kRadius = 3;

Gdiplus::Color Opaque(TColor c) { return Gdiplus::Color(255, Red(c), Green(c), Blue(c)); }

// GDI+ puts pixel centres on whole coordinates: pixel (x, y) spans x - 0.5 ..
// x + 0.5. The outline runs through the centres of the outermost pixels, so a
// 1-pixel pen on it covers exactly the edge rows and columns.
void RoundedRect(Gdiplus::GraphicsPath& path, int W, int H) {
    const REAL l = 0, t = 0, r = static_cast<REAL>(W - 1), b = static_cast<REAL>(H - 1), d = 2 * kRadius;
    path.AddArc(l, t, d, d, 180, 90);
    path.AddArc(r - d, t, d, d, 270, 90);
    path.AddArc(r - d, b - d, d, d, 0, 90);
    path.AddArc(l, b - d, d, d, 90, 90);
    path.CloseFigure();
}

// One part of the face, rows top .. top + height - 1, with its kind and
// colours. The upper part's outer edge is the face's top edge, the lower
// part's its bottom edge.
struct Part {
    int top, height;
    TGlowGradient kind;
    TColor base, to;
    bool upper;
};

void PaintPart(Gdiplus::Graphics& g, const Gdiplus::GraphicsPath& outline, int W, const Part& p) {
    if (p.height <= 0) return;
    g.SetClip(Gdiplus::Rect(0, p.top, W, p.height));
    if (p.kind == TGlowGradient::ggVertical) {
        // Upper part: base at its top, To at its bottom; lower part reversed.
        const TColor first = p.upper ? p.base : p.to;
        const TColor last = p.upper ? p.to : p.base;
        const REAL y0 = static_cast<REAL>(p.top), y1 = static_cast<REAL>(p.top + p.height - 1);
        Gdiplus::LinearGradientBrush brush(Gdiplus::PointF(0, y0), Gdiplus::PointF(0, y1 > y0 ? y1 : y0 + 1),
                                           Opaque(first), Opaque(last));
        brush.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
        g.FillPath(&brush, &outline);
    } else {
        Gdiplus::SolidBrush base(Opaque(p.base));
        g.FillPath(&base, &outline);
        // The glow: an ellipse centred on the middle of the part's outer
        // edge, reaching its inner edge and the face's sides.
        const REAL edgeY = (p.upper ? p.top : p.top + p.height) - 0.5f;
        const REAL ry = static_cast<REAL>(p.height);
        Gdiplus::GraphicsPath ellipse;
        ellipse.AddEllipse(-0.5f, edgeY - ry, static_cast<REAL>(W), 2 * ry);
        Gdiplus::PathGradientBrush glow(&ellipse);
        glow.SetCenterPoint(Gdiplus::PointF((W - 1) / 2.0f, edgeY));
        glow.SetCenterColor(Opaque(p.to));
        Gdiplus::Color rim = Opaque(p.base);
        INT count = 1;
        glow.SetSurroundColors(&rim, &count);
        g.SetClip(&outline, Gdiplus::CombineModeIntersect);
        g.FillPath(&glow, &ellipse);
    }
    g.ResetClip();
}

}  // namespace

void PaintFace(HDC dc, int W, int H, const FaceColors& colors, const CaptionSpec& caption,
               const TGlowPicture* picture) {
    if (W <= 0 || H <= 0) return;
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.Clear(Gdiplus::Color(255, 255, 255, 255));  // the window's white, seen at the corners

    Gdiplus::GraphicsPath outline;
    RoundedRect(outline, W, H);
    const int half = H / 2;
    const int upper = H - half;
    PaintPart(g, outline, W, {0, upper, colors.upperKind, colors.upper, colors.upperTo, true});
    PaintPart(g, outline, W, {upper, half, colors.lowerKind, colors.lower, colors.lowerTo, false});

    Gdiplus::Pen pen(Opaque(colors.border), 1);
    g.DrawPath(&pen, &outline);

    CaptionText text(g, caption);
    const bool hasPicture = picture && !picture->Empty();
    const FaceLayout layout =
        LayoutFace(W, H, hasPicture ? picture->Width() : 0, hasPicture ? picture->Height() : 0,
                   caption.text.empty(), text.MeasureLeft(W, H));
    if (hasPicture) DrawPicture(g, *picture, layout.pictureX, layout.pictureY);
    text.Draw(layout);
}

void PaintFaceBuffered(HDC target, int W, int H, const FaceColors& colors,
                       const CaptionSpec& caption, const TGlowPicture* picture) {
    if (W <= 0 || H <= 0) return;
    vcl::unique_hdc memory(::CreateCompatibleDC(target));
    vcl::unique_hbitmap bitmap(::CreateCompatibleBitmap(target, W, H));
    if (!memory || !bitmap) {
        PaintFace(target, W, H, colors, caption, picture);
        return;
    }
    vcl::select_object select(memory.get(), bitmap.get());
    PaintFace(memory.get(), W, H, colors, caption, picture);
    ::BitBlt(target, 0, 0, W, H, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace glow
