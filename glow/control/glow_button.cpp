/*
 * Connects the button's window to its mouse logic and painter. WndProc hands mouse messages to
 * input_, and Carry performs the actions that come back. While a fade runs, a window timer
 * advances input_ and asks for a repaint, and Paint draws whatever colours input_ holds at that
 * moment.
 */
#include "glow_button.h"

#include <windowsx.h>

#include "glow/face_painter.h"
#include "glow/fader.h"
#include "ui/form.h"
#include "ui/graphics.h"
#include "ui/mouse_message.h"
#include "ui/values.h"

namespace glow {
namespace {
constexpr UINT_PTR kFadeTimer = 1;
}  // namespace

// input_ keeps a reference to appearance_, so appearance_ must stay declared before it; settings
// read later reach the fader without being passed on.
TGlowButton::TGlowButton(ui::TComponent* owner)
    : ui::TCustomControl(owner), input_(appearance_, &ui::SystemColor) {
    SetBounds(0, 0, 100, 32);
    SetParentFont(false);
}

TGlowButton::~TGlowButton() { StopTimer(); }

bool TGlowButton::ReadProperty(const std::string& name, const formstream::Value& v, ui::ReadContext& ctx) {
    if (name.starts_with("NotesFont.")) return notesFont_.ReadProperty(name.substr(10), v);
    if (name == "Picture.Data") {
        picture_.SetData(ui::BinaryValue(name, v));
        return true;
    }
    if (name.starts_with("Appearance.")) {
        const std::string setting = name.substr(11);
        // The kind of value picks the setter: integers are colours, identifiers gradient kinds,
        // and the rest must be a boolean.
        if (v.IsInteger()) return appearance_.SetByName(setting, v.integer);
        if (v.type == formstream::ValueType::Ident) return appearance_.SetIdentByName(setting, v.text);
        return appearance_.SetBoolByName(setting, ui::BoolValue(name, v));
    }
    return ui::TCustomControl::ReadProperty(name, v, ctx);
}

void TGlowButton::FontChanged() {
    face_.reset();
    ui::TCustomControl::FontChanged();
}

void TGlowButton::CreateParamsFor(CreateParams& params) {
    ui::TCustomControl::CreateParamsFor(params);
    params.windowClass = L"TGlowButton";
    // No double clicks: the second press of one is an ordinary press and clicks again.
    params.classStyle = CS_HREDRAW | CS_VREDRAW;
}

CaptionSpec TGlowButton::CaptionToDraw() const {
    CaptionSpec spec;
    spec.text = ui::TControl::Caption();
    spec.font = Font().LogFont();
    spec.color = static_cast<TColor>(Font().Color());
    spec.systemFace = appearance_.SystemFont && !ParentFont();
    // Resolved at the first paint after a font change. The spec points into face_, so it must not
    // outlive the next FontChanged.
    if (!face_) face_ = ResolveCaptionFace(Font().Name(), spec.systemFace);
    spec.face = &*face_;
    return spec;
}

void TGlowButton::Paint(HDC dc, const RECT&) {
    PaintFace(dc, Width(), Height(), input_.Current(), CaptionToDraw(), &picture_);
}

void TGlowButton::StopTimer() {
    // Without a window there is no timer left to kill, but the flag is cleared all the same.
    if (timerActive_ && HandleAllocated()) ::KillTimer(Handle(), kFadeTimer);
    timerActive_ = false;
}

void TGlowButton::Carry(const InputActions& a) {
    if (a.capture) ::SetCapture(Handle());
    // Releases only this window's own capture. ReleaseCapture sends WM_CAPTURECHANGED before it
    // returns, so WndProc is re-entered here.
    if (a.releaseCapture && ::GetCapture() == Handle()) ::ReleaseCapture();
    if (a.trackLeave) {
        // Windows drops the tracking once it has posted WM_MOUSELEAVE, so each new entry has to
        // ask again.
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, Handle(), 0};
        ::TrackMouseEvent(&t);
    }
    if (a.repaint) {
        Invalidate();
        // If SetTimer fails the flag stays false, and the next repaint action tries again.
        if (input_.Running() && !timerActive_) timerActive_ = ::SetTimer(Handle(), kFadeTimer, kFadeIntervalMs, nullptr) != 0;
    }
    // A fade that the event cut short needs no further tick.
    if (!input_.Running()) StopTimer();
    // Last: capture and the release look are settled, so a failing handler leaves the button in order.
    if (a.click) {
        if (auto* form = dynamic_cast<ui::TCustomForm*>(Parent())) form->SetModalResult(modalResult_);
        Click();
    }
}

void TGlowButton::WndProc(ui::TMessage& m) {
    // Signed, because a captured pointer can be left of or above the window: -5 must not become
    // 65531.
    const int x = GET_X_LPARAM(m.lParam), y = GET_Y_LPARAM(m.lParam);
    switch (m.msg) {
    case WM_MOUSEMOVE:
        Carry(input_.MouseMove(x, y, Width(), Height()));
        return;
    case WM_MOUSELEAVE:
        Carry(input_.MouseLeave());
        return;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
        Carry(input_.ButtonDown(*ui::ButtonOf(m.msg), x, y, Width(), Height()));
        return;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
        Carry(input_.ButtonUp(*ui::ButtonOf(m.msg), x, y, Width(), Height()));
        return;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture; this button taking it again is no loss.
        if (reinterpret_cast<HWND>(m.lParam) != Handle()) Carry(input_.CaptureLost());
        return;
    case WM_TIMER:
        if (m.wParam != kFadeTimer) break;
        // Tick comes first so that the repaint also shows the last step, after which the timer
        // stops.
        input_.Tick();
        Invalidate();
        if (!input_.Running()) StopTimer();
        return;
    case WM_DESTROY:
        StopTimer();
        break;
    }
    ui::TCustomControl::WndProc(m);
}

}  // namespace glow
