// Controls: the common base, windowed controls with one window-procedure thunk,
// and controls without a window of their own that their parent paints.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

#include "ui/classes.h"
#include "ui/graphics.h"
#include "win32/handles.h"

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

// WM_PAINT through `paint` with the update rectangle, and WM_ERASEBKGND answered
// as done (the paint covers the background); false for any other message.
bool PaintMessage(TMessage& m, HWND window, const std::function<void(HDC, const RECT&)>& paint);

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
    virtual void MouseDown(int button, int x, int y, bool doubleClick);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(int button, int x, int y);
    // The press in progress ends without a click (the capture went elsewhere).
    void CancelPress() { clicked_ = false; }

    bool ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) override;
    void Loaded() override;

    // Layout scaling of a loaded form: bounds edge by edge, and the font
    // when it is the control's own.
    virtual void ChangeScale(int numerator, int denominator);

protected:
    virtual void TextChanged() { Invalidate(); }
    virtual void FontChanged();
    void ParentFontChanged();
    bool clicked_ = false;  // a left press began on this control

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
    friend class TWinControl;
};

// A control without a window: its parent paints it and routes the mouse to it.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    virtual void Paint(HDC dc) = 0;
    void Invalidate() override;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    HWND Handle() const { return handle_.get(); }
    bool HandleAllocated() const { return static_cast<bool>(handle_); }
    void HandleNeeded();
    // Destroys the window now; the control lives on without one.
    void DestroyHandle();

    const std::vector<TControl*>& Controls() const { return controls_; }
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool on) override;
    void Invalidate() override;
    void ReadChild(TComponent* child) override;
    void ChangeScale(int numerator, int denominator) override;

    bool TabStop() const { return tabStop_; }
    int TabOrder() const { return tabOrder_; }
    bool ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) override;

    // The control under a client point of this window, among the windowless ones.
    TGraphicControl* GraphicControlAt(POINT p) const;

protected:
    struct CreateParams {
        const wchar_t* windowClass;
        UINT classStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        int x = 0, y = 0, width = 0, height = 0;
        HWND parent = nullptr;
        HMENU menu = nullptr;
    };
    virtual void CreateParamsFor(CreateParams& params);
    virtual void CreateWnd();
    // The control's message handler; whatever it leaves goes to DefWindowProc.
    virtual void WndProc(TMessage& m);
    void DefaultHandler(TMessage& m);
    // Paints the windowless children that lie in the update region.
    void PaintControls(HDC dc, const RECT& update);
    void TextChanged() override;
    void FontChanged() override;

private:
    static LRESULT CALLBACK WindowProcThunk(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void RouteMouse(TMessage& m);
    void HandleSetCursor(TMessage& m);

    win32::unique_hwnd handle_;
    std::vector<TControl*> controls_;
    TGraphicControl* captureControl_ = nullptr;
    bool tabStop_ = false;
    int tabOrder_ = -1;
};

// A windowed control that paints itself.
class TCustomControl : public TWinControl {
public:
    using TWinControl::TWinControl;
protected:
    virtual void Paint(HDC dc, const RECT& update) = 0;
    void WndProc(TMessage& m) override;
};

}  // namespace ui
