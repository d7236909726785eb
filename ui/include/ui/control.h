// The common base of the class library's controls: place, caption, font,
// colour, cursor, and the press-and-release rule of a click.
#pragma once
#include <windows.h>

#include <string>

#include "ui/classes.h"
#include "ui/graphics.h"
#include "ui/press_tracker.h"

namespace ui {

class TWinControl;

enum TCursor : int { crDefault = 0, crArrow = -2, crHandPoint = -21 };

// One window message on its way through a control's handlers.
struct TMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    virtual void SetBounds(int left, int top, int width, int height);

    const std::wstring& Caption() const { return caption_; }
    // Exact comparison: an equal text changes nothing and repaints nothing.
    void SetCaption(const std::wstring& text);

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);
    TColor Color() const { return color_; }
    void SetColor(TColor c);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c) { cursor_ = c; }
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool on);
    bool Enabled() const { return enabled_; }

    TNotifyEvent OnClick;
    virtual void Click();

    // Marks the control for repainting; nothing is painted at once.
    virtual void Invalidate();

    // Mouse input, in client coordinates of the control.
    virtual void MouseDown(MouseButton button, int x, int y, bool doubleClick);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(MouseButton button, int x, int y);
    // The press in progress ends without a click (the capture went elsewhere).
    void CancelPress() { press_.Cancel(); }

    bool ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) override;
    void Loaded() override;

    // Layout scaling of a loaded form: bounds edge by edge, and the font
    // when it is the control's own.
    virtual void ChangeScale(int numerator, int denominator);

protected:
    virtual void TextChanged() { Invalidate(); }
    virtual void FontChanged();
    void ParentFontChanged();

private:
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::wstring caption_;
    TFont font_;
    bool parentFont_ = true;
    bool inheritingFont_ = false;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TCursor cursor_ = crDefault;
    bool visible_ = true;
    bool enabled_ = true;
    PressTracker press_;
    friend class TWinControl;
};

}  // namespace ui
