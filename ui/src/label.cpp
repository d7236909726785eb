/*
 * Draws text straight onto the parent's surface and, with auto-size on, fits its bounds to that
 * text. Changes of caption, font or auto-size lead to AdjustBounds, which does nothing while the
 * component is loading; Loaded then does the fit once. Measuring and painting share DrawFlags, so
 * both expand tabs alike.
 */
#include "ui/label.h"

#include "ui/values.h"

namespace ui {

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustBounds();
}

UINT TLabel::DrawFlags() const {
    UINT flags = DT_EXPANDTABS;
    if (alignment_ == TAlignment::taCenter) flags |= DT_CENTER;
    else if (alignment_ == TAlignment::taRightJustify) flags |= DT_RIGHT;
    return flags;
}

void TLabel::AdjustBounds() {
    if (!autoSize_ || Loading()) return;
    win32::unique_window_dc dc(nullptr);
    win32::select_object font_in(dc.get(), Font().Handle());
    RECT r{0, 0, Width(), 0};
    // An empty caption is measured as one space, so the label keeps the height of a text line.
    const std::wstring text = Caption().empty() ? std::wstring(L" ") : Caption();
    ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &r, DrawFlags() | DT_CALCRECT);
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

void TLabel::TextChanged() {
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::Loaded() {
    // The base runs first, because AdjustBounds returns early while Loading() holds.
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::Paint(HDC dc) {
    // Starts at 0,0 because PaintControls moves the origin to the label's corner before it calls
    // Paint.
    RECT r{0, 0, Width(), Height()};
    win32::unique_hbrush background(::CreateSolidBrush(ColorToRGB(Color())));
    ::FillRect(dc, &r, background.get());
    win32::select_object font_in(dc, Font().Handle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(Font().Color()));
    ::DrawTextW(dc, Caption().c_str(), static_cast<int>(Caption().size()), &r, DrawFlags());
}

bool TLabel::ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) {
    static const std::pair<const char*, TAlignment> alignments[] = {
        {"taLeftJustify", TAlignment::taLeftJustify}, {"taRightJustify", TAlignment::taRightJustify},
        {"taCenter", TAlignment::taCenter},
    };
    // Stream values go straight into the fields, with no repaint or fit per property.
    if (name == "Alignment") alignment_ = EnumValue(name, v, alignments);
    else if (name == "AutoSize") autoSize_ = BoolValue(name, v);
    else return TGraphicControl::ReadProperty(name, v, ctx);
    return true;
}

}  // namespace ui
