/*
 * Holds the state common to visual controls: bounds, caption, font, colour, visibility and the
 * mouse press. Setters store a value and call the virtual Invalidate, which does nothing at this
 * level. Font changes arrive through font_.OnChange, and inheritingFont_ tells a font copied from
 * the parent from one set on the control. Stream properties go straight into the fields, and
 * Loaded settles the parent's font afterwards.
 */
#include "ui/control.h"

#include "ui/form.h"
#include "ui/screen.h"
#include "ui/scaling.h"
#include "ui/values.h"
#include "ui/win_control.h"

namespace ui {

TControl::TControl(TComponent* owner) : TComponent(owner) {
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    // The parent keeps a plain pointer to this control, so the entry must go before the object
    // does.
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(this);
        ParentFontChanged();
        if (parentColor_) color_ = parent_->Color();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // This call covers the old area; the one after the fields change covers the new area.
    Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
}

void TControl::SetCaption(const std::wstring& text) {
    if (text == caption_) return;
    caption_ = text;
    TextChanged();
}

void TControl::SetParentFont(bool on) {
    parentFont_ = on;
    ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    // While the flag is set, a change notice from the font does not clear parentFont_, so the
    // control goes on following its parent.
    inheritingFont_ = true;
    font_.Assign(parent_->Font());
    inheritingFont_ = false;
}

void TControl::FontChanged() {
    // A font set on the control itself is its own from then on.
    if (!inheritingFont_ && !Loading()) parentFont_ = false;
    Invalidate();
}

void TControl::SetColor(TColor c) {
    color_ = c;
    parentColor_ = false;
    Invalidate();
}

void TControl::SetVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    Invalidate();
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::Invalidate() {}

void TControl::MouseDown(MouseButton button, int, int, bool doubleClick) { press_.Press(button, doubleClick); }

void TControl::MouseMove(int, int) {}

void TControl::MouseUp(MouseButton button, int x, int y) {
    if (press_.Release(button, x, y, width_, height_).click) Click();
}

bool TControl::ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) {
    static const std::pair<const char*, TCursor> cursors[] = {
        {"crDefault", crDefault}, {"crArrow", crArrow}, {"crHandPoint", crHandPoint},
    };
    // The fields are set without the setters, so reading neither moves a window nor repaints.
    if (name == "Left") left_ = IntValue(name, v);
    else if (name == "Top") top_ = IntValue(name, v);
    else if (name == "Width") width_ = IntValue(name, v);
    else if (name == "Height") height_ = IntValue(name, v);
    else if (name == "Caption") caption_ = TextValue(name, v);
    else if (name == "Color") { color_ = ColorValue(name, v); parentColor_ = false; }
    else if (name == "ParentFont") parentFont_ = BoolValue(name, v);
    else if (name == "Visible") visible_ = BoolValue(name, v);
    else if (name == "Enabled") enabled_ = BoolValue(name, v);
    else if (name == "Cursor") cursor_ = v.IsInteger() ? static_cast<TCursor>(IntValue(name, v)) : EnumValue(name, v, cursors);
    else if (name == "OnClick") OnClick = ctx.Method(IdentValue(name, v));
    else if (name.starts_with("Font.")) {
        // The prefix is cut off: "Font.Height" reaches the font as "Height". A name the font does
        // not know counts as unknown here too.
        if (!font_.ReadProperty(name.substr(5), v)) return false;
    } else
        return TComponent::ReadProperty(name, v, ctx);
    return true;
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Reading ParentFont only set the flag; the font itself is copied here.
    ParentFontChanged();
}

void TControl::ChangeScale(int numerator, int denominator) {
    const Bounds b = ScaleBounds({left_, top_, width_, height_}, numerator, denominator);
    SetBounds(b.left, b.top, b.width, b.height);
    // A control that follows its parent takes the scaled font from there, so scaling it here as
    // well would detach it.
    if (!parentFont_)
        font_.SetHeight(ScaleFontHeight(font_.Height(), Screen ? Screen->PixelsPerInch : 96, numerator, denominator));
}

}  // namespace ui
