/*
 * Ties control objects to windows and lets windowless controls live inside a windowed parent. The
 * window procedure finds the object through the window's user data and passes each message to
 * WndProc, which routes mouse input and cursor requests to the windowless child under the point or
 * to the control itself. Painting runs the other way round the same list, so the child painted
 * last is the first one hit. Parents and children hold plain pointers to each other, kept in step
 * by SetParent, InsertControl and RemoveControl.
 */
#include "ui/controls.h"

#include <windowsx.h>

#include <algorithm>

#include "runtime/exceptions.h"
#include "ui/forms.h"
#include "ui/scaling.h"
#include "ui/values.h"

namespace ui {

// ---- TControl -------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent) return;
    // The old parent lets go first, so the control is never in two lists at once.
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(this);
        ParentFontChanged();
        // Colour is copied only at this moment, while the font is copied again whenever the
        // parent's font changes.
        if (parentColor_) color_ = parent_->Color();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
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
    // The copy is marked as inherited so that FontChanged does not take it for a font of the
    // control's own.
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

void TControl::MouseDown(int button, int, int, bool doubleClick) {
    // A double click is not a click: only a fresh press arms one.
    if (button == VK_LBUTTON) clicked_ = !doubleClick;
}

void TControl::MouseMove(int, int) {}

void TControl::MouseUp(int button, int x, int y) {
    if (button != VK_LBUTTON || !clicked_) return;
    // The press is used up before Click runs, so a further release cannot click again. A double
    // click sends down, up, double-click, up: the first release clicks and the second does not.
    clicked_ = false;
    // The right and bottom edges lie outside: with a width of 75, x = 74 clicks and x = 75 does
    // not.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) Click();
}

bool TControl::ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) {
    static const std::pair<const char*, TCursor> cursors[] = {
        {"crDefault", crDefault}, {"crArrow", crArrow}, {"crHandPoint", crHandPoint},
    };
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
        if (!font_.ReadProperty(name.substr(5), v)) return false;
    } else
        return TComponent::ReadProperty(name, v, ctx);
    return true;
}

void TControl::Loaded() {
    TComponent::Loaded();
    ParentFontChanged();
}

void TControl::ChangeScale(int numerator, int denominator) {
    const Bounds b = ScaleBounds({left_, top_, width_, height_}, numerator, denominator);
    // SetBounds is virtual, so a control with a window moves that window as well.
    SetBounds(b.left, b.top, b.width, b.height);
    if (!parentFont_)
        font_.SetHeight(ScaleFontHeight(font_.Height(), Screen ? Screen->PixelsPerInch : 96, numerator, denominator));
}

// ---- TGraphicControl ------------------------------------------------------

void TGraphicControl::Invalidate() {
    TWinControl* p = Parent();
    // Without a window of its own the control repaints through the parent's, so there is nothing
    // to do until that exists. A hidden control asks for no repaint either.
    if (!p || !p->HandleAllocated() || !Visible()) return;
    const RECT r = BoundsRect();
    ::InvalidateRect(p->Handle(), &r, FALSE);
}

// ---- TWinControl ----------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // The window (and with it the child windows) goes while every object that
    // answers its messages still exists; then the components it owns.
    DestroyHandle();
    // Owned controls call RemoveControl on this object as they die, so they must go while
    // controls_ still exists; the base destructor would be too late.
    DestroyComponents();
    // What is left belongs to other owners and is only detached. The loop walks a copy because
    // SetParent takes each control out of controls_.
    for (TControl* c : std::vector<TControl*>(controls_)) c->SetParent(nullptr);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    // Each child decides by its own parentFont_ whether to take the new font.
    for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }

void TWinControl::RemoveControl(TControl* c) {
    // A control that leaves in the middle of a press must not receive the mouse messages that
    // follow.
    if (captureControl_ == c) captureControl_ = nullptr;
    std::erase(controls_, c);
}

void TWinControl::ReadChild(TComponent* child) {
    // Components that are not controls, such as a menu, are owned but get no parent.
    if (auto* control = dynamic_cast<TControl*>(child)) control->SetParent(this);
}

bool TWinControl::ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) {
    if (name == "TabStop") tabStop_ = BoolValue(name, v);
    else if (name == "TabOrder") tabOrder_ = IntValue(name, v);
    else return TControl::ReadProperty(name, v, ctx);
    return true;
}

void TWinControl::ChangeScale(int numerator, int denominator) {
    TControl::ChangeScale(numerator, denominator);
    // Children are scaled by the same ratio, so the layout keeps its proportions at every depth.
    for (TControl* c : controls_) c->ChangeScale(numerator, denominator);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // The fields are stored first, then the window follows if there is one; otherwise
    // CreateParamsFor picks the bounds up later.
    TControl::SetBounds(left, top, width, height);
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetVisible(bool on) {
    TControl::SetVisible(on);
    if (HandleAllocated()) ::ShowWindow(Handle(), on ? SW_SHOW : SW_HIDE);
}

void TWinControl::Invalidate() {
    // A null rectangle means the whole client area. No erase is asked for, as the paint handler
    // covers the background.
    if (HandleAllocated()) ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TWinControl::TextChanged() {
    if (HandleAllocated()) ::SetWindowTextW(Handle(), Caption().c_str());
    Invalidate();
}

void TWinControl::DestroyHandle() { handle_.reset(); }

void TWinControl::HandleNeeded() {
    if (!HandleAllocated()) CreateWnd();
}

// Fills in what the control's own state decides. An override calls this first and then sets
// windowClass, which stays null here although CreateWnd registers and creates by that name.
void TWinControl::CreateParamsFor(CreateParams& params) {
    params.x = Left();
    params.y = Top();
    params.width = Width();
    params.height = Height();
    if (Visible()) params.style |= WS_VISIBLE;
    if (TabStop()) params.style |= WS_TABSTOP;
    if (Parent()) {
        Parent()->HandleNeeded();
        params.parent = Parent()->Handle();
    }
}

void TWinControl::CreateWnd() {
    CreateParams params{};
    CreateParamsFor(params);
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A class is registered once per name, so for later controls with the same name the class
    // style of the first one holds.
    if (!::GetClassInfoExW(instance, params.windowClass, &existing)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = params.classStyle;
        wc.lpfnWndProc = WindowProcThunk;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = params.windowClass;
        if (!::RegisterClassExW(&wc)) throw runtime::EOutOfResources(L"Cannot register window class");
    }
    // The object travels as the last argument. Windows sends WM_NCCREATE inside this call, and the
    // window procedure stores the handle then, so the value returned here serves only to detect
    // failure.
    HWND hwnd = ::CreateWindowExW(params.exStyle, params.windowClass, Caption().c_str(), params.style,
                                  params.x, params.y, params.width, params.height, params.parent,
                                  params.menu, instance, this);
    if (!hwnd) throw runtime::EOutOfResources(L"Error creating window");
    // The windowed children come into being with their parent.
    for (TControl* c : std::vector<TControl*>(controls_))
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

// Turns a system callback into a call on the control object. The binding is made at WM_NCCREATE
// and undone at WM_NCDESTROY; between the two, messages go through WndProc.
LRESULT CALLBACK TWinControl::WindowProcThunk(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TWinControl*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // The handle is stored before WndProc sees its first message, because DefaultHandler and
        // other handlers use Handle().
        self->handle_.reset(hwnd);
    }
    // A top-level window gets WM_GETMINMAXINFO before WM_NCCREATE, when no object is bound yet.
    if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // Windows destroys the window itself; the handle is no longer ours to free.
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        // Release gives the handle up without destroying it. This is the last message a window
        // receives, and WndProc does not see it.
        self->handle_.release();
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    TMessage m{msg, wParam, lParam};
    try {
        self->WndProc(m);
    } catch (...) {
        // No exception may cross the system's frames: the application handles it here.
        if (Application) Application->HandleException(std::current_exception());
    }
    // After an exception this is whatever result the handler had set by then.
    return m.result;
}

void TWinControl::DefaultHandler(TMessage& m) {
    m.result = ::DefWindowProcW(Handle(), m.msg, m.wParam, m.lParam);
}

namespace {
// Gives 0 for WM_MOUSEMOVE, which carries no button of its own.
int ButtonOf(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: return VK_LBUTTON;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP: return VK_RBUTTON;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP: return VK_MBUTTON;
    default: return 0;
    }
}
bool IsDown(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
           msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}
bool IsDouble(UINT msg) { return msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK; }
bool IsUp(UINT msg) { return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP; }
}  // namespace

TGraphicControl* TWinControl::GraphicControlAt(POINT p) const {
    // Runs backwards because PaintControls paints forwards: where two children overlap, the later
    // one lies on top and must be hit first. Disabled and hidden children let the point through to
    // what lies below.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        auto* g = dynamic_cast<TGraphicControl*>(*it);
        if (!g || !g->Visible() || !g->Enabled()) continue;
        const RECT r = g->BoundsRect();
        if (::PtInRect(&r, p)) return g;
    }
    return nullptr;
}

void TWinControl::RouteMouse(TMessage& m) {
    const POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    // During a press the captured child gets the mouse wherever it is, even outside its bounds or
    // the window.
    TControl* target = captureControl_ ? captureControl_ : GraphicControlAt(p);
    const int button = ButtonOf(m.msg);
    if (target) {
        // Points become relative to the child: with Left 20 and Top 30, client point (50, 42)
        // arrives as (30, 12). Under capture the result can be negative.
        const int x = p.x - target->Left(), y = p.y - target->Top();
        if (m.msg == WM_MOUSEMOVE) target->MouseMove(x, y);
        else if (IsDown(m.msg)) {
            if (button == VK_LBUTTON) {
                // The cast holds because the target is either the captured child, stored here
                // earlier, or the result of GraphicControlAt.
                captureControl_ = static_cast<TGraphicControl*>(target);
                ::SetCapture(Handle());
            }
            target->MouseDown(button, x, y, IsDouble(m.msg));
        } else if (IsUp(m.msg)) {
            if (button == VK_LBUTTON && captureControl_) {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; were it
                // still set, that handler would cancel the press and the release below would not
                // click.
                captureControl_ = nullptr;
                ::ReleaseCapture();
            }
            target->MouseUp(button, x, y);
        }
        return;
    }
    // With no child under the point the control itself is told, and the message still goes on to
    // the default handling.
    if (m.msg == WM_MOUSEMOVE) MouseMove(p.x, p.y);
    else if (IsDown(m.msg)) MouseDown(button, p.x, p.y, IsDouble(m.msg));
    else if (IsUp(m.msg)) MouseUp(button, p.x, p.y);
    DefaultHandler(m);
}

void TWinControl::HandleSetCursor(TMessage& m) {
    // Child windows pass this message up to their parents, and borders need their sizing shapes,
    // so just this window's own client area is dealt with below.
    if (reinterpret_cast<HWND>(m.wParam) != Handle() || LOWORD(m.lParam) != HTCLIENT) {
        DefaultHandler(m);
        return;
    }
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    TControl* over = captureControl_ ? captureControl_ : GraphicControlAt(p);
    // A child's cursor wins unless it is crDefault, and then this control's own applies. Anything
    // but crHandPoint shows as the arrow.
    const TCursor cursor = over && over->Cursor() != crDefault ? over->Cursor() : Cursor();
    const wchar_t* shape = cursor == crHandPoint ? IDC_HAND : IDC_ARROW;
    ::SetCursor(::LoadCursorW(nullptr, shape));
    // TRUE tells Windows that the cursor is set, which stops further processing.
    m.result = TRUE;
}

void TWinControl::WndProc(TMessage& m) {
    switch (m.msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP:
        RouteMouse(m);
        return;
    case WM_CAPTURECHANGED:
        // A press that lost the capture is over: its release clicks nothing.
        if (reinterpret_cast<HWND>(m.lParam) != Handle() && captureControl_) {
            captureControl_->CancelPress();
            captureControl_ = nullptr;
        }
        break;
    case WM_SETCURSOR:
        HandleSetCursor(m);
        return;
    }
    // Capture loss and all messages not dealt with above end here.
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, const RECT& update) {
    for (TControl* c : controls_) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible()) continue;
        RECT r = g->BoundsRect(), overlap{};
        // Children outside the update rectangle cost no paint call.
        if (!::IntersectRect(&overlap, &r, &update)) continue;
        // Each child paints under its own clip and origin, undone before the next. The clip is set
        // first, while the origin is still the parent's; after the shift the same rectangle would
        // be offset twice. A child at (20, 30) thus draws its corner at (0, 0).
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        ::SetViewportOrgEx(dc, r.left, r.top, nullptr);
        g->Paint(dc);
        ::RestoreDC(dc, saved);
    }
}

// ---- TCustomControl -------------------------------------------------------

bool PaintMessage(TMessage& m, HWND window, const std::function<void(HDC, const RECT&)>& paint) {
    if (m.msg == WM_ERASEBKGND) {
        // Nothing is erased, so the paint callback must fill the whole update rectangle.
        m.result = 1;
        return true;
    }
    if (m.msg != WM_PAINT) return false;
    // The paint DC must outlive the callback, which draws into it.
    win32::unique_hdc_paint dc(window);
    paint(dc.get(), dc.info().rcPaint);
    return true;
}

void TCustomControl::WndProc(TMessage& m) {
    // Paint messages end here; the rest take the common route with mouse and cursor handling.
    if (PaintMessage(m, Handle(), [this](HDC dc, const RECT& update) { Paint(dc, update); })) return;
    TWinControl::WndProc(m);
}

}  // namespace ui
