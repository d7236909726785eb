#include "face_background.h"

namespace glow {
namespace {

using Gdiplus::REAL;

Gdiplus::Color Opaque(TColor c) { return Gdiplus::Color(255, Red(c), Green(c), Blue(c)); }

// Pixel centres lie on whole coordinates (GDI+'s default pixel offset).
void AddRoundedOutline(Gdiplus::GraphicsPath& path, int W, int H) {
    const REAL d = 2 * kCornerRadius, right = REAL(W - 1) - d, bottom = REAL(H - 1) - d;
    path.AddArc(Gdiplus::RectF(0, 0, d, d), 180, 90);
    path.AddArc(Gdiplus::RectF(right, 0, d, d), 270, 90);
    path.AddArc(Gdiplus::RectF(right, bottom, d, d), 0, 90);
    path.AddArc(Gdiplus::RectF(0, bottom, d, d), 90, 90);
    path.CloseFigure();
}

// One part of the face, rows top .. top + height - 1. The upper part's outer
// edge is the face's top edge, the lower part's its bottom edge.
struct Part {
    int top, height;
    TGlowGradient kind;
    TColor base, to;
    bool upper;
};

// Vertical, between the centres of the part's first and last rows: the upper
// part from its base colour to its To colour, the lower part the other way.
void FillLinear(Gdiplus::Graphics& g, const Gdiplus::Rect& area, const Part& p) {
    const TColor first = p.upper ? p.base : p.to, last = p.upper ? p.to : p.base;
    const REAL y0 = REAL(p.top), y1 = REAL(p.top + p.height - 1);
    Gdiplus::LinearGradientBrush brush(Gdiplus::PointF(0, y0), Gdiplus::PointF(0, y1 > y0 ? y1 : y0 + 1),
                                       Opaque(first), Opaque(last));
    // Rows beyond the ends (none but the half-pixel at each) keep the end colours.
    brush.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    g.FillRectangle(&brush, area);
}

// The glow: an ellipse centred on the middle of the part's outer edge that
// reaches the face's sides and the part's inner edge, in the To colour at its
// centre shading to the base colour at its rim, over the base colour.
void FillRadial(Gdiplus::Graphics& g, const Gdiplus::Rect& area, int W, const Part& p) {
    Gdiplus::SolidBrush base(Opaque(p.base));
    g.FillRectangle(&base, area);
    const REAL cx = REAL(W - 1) / 2, rx = REAL(W) / 2, ry = REAL(p.height);
    const REAL cy = (p.upper ? REAL(p.top) : REAL(p.top + p.height)) - 0.5f;
    Gdiplus::GraphicsPath ellipse;
    ellipse.AddEllipse(cx - rx, cy - ry, 2 * rx, 2 * ry);
    Gdiplus::PathGradientBrush glow(&ellipse);
    glow.SetCenterPoint(Gdiplus::PointF(cx, cy));
    glow.SetCenterColor(Opaque(p.to));
    Gdiplus::Color rim = Opaque(p.base);
    INT count = 1;
    glow.SetSurroundColors(&rim, &count);
    g.FillPath(&glow, &ellipse);
}

void FillPart(Gdiplus::Graphics& g, const Gdiplus::GraphicsPath& outline, int W, const Part& p) {
    if (p.height <= 0) return;
    const Gdiplus::Rect area(0, p.top, W, p.height);
    g.SetClip(&outline);
    g.IntersectClip(area);
    if (p.kind == TGlowGradient::ggVertical)
        FillLinear(g, area, p);
    else
        FillRadial(g, area, W, p);
    g.ResetClip();
}

}  // namespace

void DrawFaceBackground(Gdiplus::Graphics& g, int W, int H, const FaceColors& colors) {
    g.Clear(Gdiplus::Color(255, 255, 255, 255));
    Gdiplus::GraphicsPath outline;
    AddRoundedOutline(outline, W, H);

    const int half = H / 2, upper = H - half;
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    FillPart(g, outline, W, {0, upper, colors.upperKind, colors.upper, colors.upperTo, true});
    FillPart(g, outline, W, {upper, half, colors.lowerKind, colors.lower, colors.lowerTo, false});

    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Opaque(colors.border), 1);
    g.DrawPath(&pen, &outline);
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
}

}  // namespace glow
