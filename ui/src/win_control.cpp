/*
 * Ties a control to a real window and serves the windowless controls inside it. The window is
 * created when HandleNeeded asks for it, from the control's stored state, and later changes are
 * passed on to it if it exists. Messages come in through HandleMessage to WndProc, which sends
 * mouse input to RouteMouse and cursor requests to HandleSetCursor and leaves the rest to Windows.
 * Graphic controls have no window, so they are found by position, painted by PaintControls in
 * their own coordinates, and tracked by captureControl_ from a left press to its release.
 */
#include "ui/win_control.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/application.h"
#include "ui/mouse_message.h"
#include "ui/values.h"

namespace ui {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // The window (and with it the child windows) goes while every object that
    // answers its messages still exists; then the components it owns.
    DestroyHandle();
    DestroyComponents();
    // Goes through a copy, since controls_ may change as controls leave their parent.
    for (TControl* c : std::vector<TControl*>(controls_)) c->SetParent(nullptr);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }

void TWinControl::RemoveControl(TControl* c) {
    // Clears the pointer so that later mouse messages do not reach a control that has left.
    if (captureControl_ == c) captureControl_ = nullptr;
    std::erase(controls_, c);
}

void TWinControl::ReadChild(TComponent* child) {
    // Other components, such as a menu, are not controls and get no parent here.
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
    for (TControl* c : controls_) c->ChangeScale(numerator, denominator);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetVisible(bool on) {
    TControl::SetVisible(on);
    if (HandleAllocated()) ::ShowWindow(Handle(), on ? SW_SHOW : SW_HIDE);
}

void TWinControl::Invalidate() {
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
    win32::EnsureWindowClass({params.windowClass, params.classStyle, nullptr, ::LoadCursorW(nullptr, IDC_ARROW)});
    win32::CreateTargetWindow(*this, {params.windowClass, Caption().c_str(), params.style, params.exStyle, params.x,
                                      params.y, params.width, params.height, params.parent, params.menu});
    // The windowed children come into being with their parent.
    for (TControl* c : std::vector<TControl*>(controls_))
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

void TWinControl::Attached(HWND hwnd) { handle_.reset(hwnd); }

// Windows destroys the window itself; the handle is no longer ours to free.
void TWinControl::Detached(HWND) { handle_.release(); }

LRESULT TWinControl::HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam};
    WndProc(m);
    return m.result;
}

void TWinControl::MessageFailed(std::exception_ptr e) noexcept {
    if (Application) Application->HandleException(e);
}

void TWinControl::DefaultHandler(TMessage& m) {
    m.result = ::DefWindowProcW(Handle(), m.msg, m.wParam, m.lParam);
}

TGraphicControl* TWinControl::GraphicControlAt(POINT p) const {
    // Runs from the back of the list, because PaintControls draws from the front and the last one
    // drawn lies on top.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        auto* g = dynamic_cast<TGraphicControl*>(*it);
        // A disabled or hidden control lets the point through to one beneath it, or to this
        // window.
        if (!g || !g->Visible() || !g->Enabled()) continue;
        const RECT r = g->BoundsRect();
        if (::PtInRect(&r, p)) return g;
    }
    return nullptr;
}

void TWinControl::RouteMouse(TMessage& m) {
    // The GET_ macros keep the sign: during capture the pointer may be left of or above the
    // window, giving negative coordinates.
    const POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    TControl* target = captureControl_ ? captureControl_ : GraphicControlAt(p);
    const auto button = ButtonOf(m.msg);
    const bool left = button == MouseButton::Left;
    if (target) {
        // Makes the point relative to the control: with the pointer at 120,45 and the control at
        // 100,40 it sees 20,5.
        const int x = p.x - target->Left(), y = p.y - target->Top();
        if (!button) target->MouseMove(x, y);
        else if (IsButtonPress(m.msg)) {
            // Only the left button captures, so that its release comes to the control that was
            // pressed even outside its bounds.
            if (left) {
                captureControl_ = static_cast<TGraphicControl*>(target);
                ::SetCapture(Handle());
            }
            target->MouseDown(*button, x, y, IsDoubleClick(m.msg));
        } else {
            if (left && captureControl_) {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; otherwise
                // WndProc would cancel the press that MouseUp is about to finish.
                captureControl_ = nullptr;
                ::ReleaseCapture();
            }
            target->MouseUp(*button, x, y);
        }
        return;
    }
    if (!button) MouseMove(p.x, p.y);
    else if (IsButtonPress(m.msg)) MouseDown(*button, p.x, p.y, IsDoubleClick(m.msg));
    else MouseUp(*button, p.x, p.y);
    DefaultHandler(m);
}

void TWinControl::HandleSetCursor(TMessage& m) {
    // wParam is the window under the pointer; child windows and the frame keep default handling.
    if (reinterpret_cast<HWND>(m.wParam) != Handle() || LOWORD(m.lParam) != HTCLIENT) {
        DefaultHandler(m);
        return;
    }
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    TControl* over = captureControl_ ? captureControl_ : GraphicControlAt(p);
    const TCursor cursor = over && over->Cursor() != crDefault ? over->Cursor() : Cursor();
    const wchar_t* shape = cursor == crHandPoint ? IDC_HAND : IDC_ARROW;
    ::SetCursor(::LoadCursorW(nullptr, shape));
    // TRUE tells Windows that the cursor is set and stops further processing.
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
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, const RECT& update) {
    for (TControl* c : controls_) {
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !g->Visible()) continue;
        RECT r = g->BoundsRect(), overlap{};
        if (!::IntersectRect(&overlap, &r, &update)) continue;
        // Clip and origin belong to one control, so the DC is saved before and restored after
        // each. The clip is set first, while the DC still uses the window's coordinates; after the
        // origin moves, the same numbers would mean another place.
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        ::SetViewportOrgEx(dc, r.left, r.top, nullptr);
        g->Paint(dc);
        ::RestoreDC(dc, saved);
    }
}

bool PaintMessage(TMessage& m, HWND window, const std::function<void(HDC, const RECT&)>& paint) {
    if (m.msg == WM_ERASEBKGND) {
        // Claims that the background is erased, so Windows does not clear it before painting;
        // paint has to cover the area itself.
        m.result = 1;
        return true;
    }
    if (m.msg != WM_PAINT) return false;
    // Validates the update region through BeginPaint; without it WM_PAINT would keep coming.
    win32::unique_hdc_paint dc(window);
    paint(dc.get(), dc.info().rcPaint);
    return true;
}

}  // namespace ui
