/*
 * Builds a top-level window from a form resource and answers its closing, menu and paint messages.
 * LoadFromStream reads the properties and child components, scales the layout to the screen, tells
 * the components that loading is over and creates the window last, so that it starts with the
 * final size and menu. The window is created hidden, and Show puts it on the screen. Close hides a
 * form, or ends the message loop when it is the main one.
 */
#include "ui/form.h"

#include "runtime/fault_guard.h"

#include "ui/application.h"
#include "ui/screen.h"

#include "runtime/exceptions.h"
#include "ui/form_reader.h"
#include "ui/scaling.h"
#include "ui/values.h"

namespace ui {

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    // No window exists yet, so this only sets the flag.
    SetVisible(false);
}

// The window goes while the form still answers its messages, so the menu bar is
// taken off it (WM_DESTROY) before the menu component frees it.
TCustomForm::~TCustomForm() { DestroyHandle(); }

bool TCustomForm::ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) {
    static const std::pair<const char*, TFormBorderStyle> borders[] = {
        {"bsNone", TFormBorderStyle::bsNone}, {"bsSingle", TFormBorderStyle::bsSingle},
        {"bsSizeable", TFormBorderStyle::bsSizeable}, {"bsDialog", TFormBorderStyle::bsDialog},
        {"bsToolWindow", TFormBorderStyle::bsToolWindow}, {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin},
    };
    static const std::pair<const char*, unsigned> icons[] = {
        {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}, {"biHelp", biHelp},
    };
    static const std::pair<const char*, TPosition> positions[] = {
        {"poDesigned", TPosition::poDesigned}, {"poDefault", TPosition::poDefault},
        {"poDefaultPosOnly", TPosition::poDefaultPosOnly}, {"poDefaultSizeOnly", TPosition::poDefaultSizeOnly},
        {"poScreenCenter", TPosition::poScreenCenter},
    };
    static const std::pair<const char*, TWindowState> states[] = {
        {"wsNormal", TWindowState::wsNormal}, {"wsMinimized", TWindowState::wsMinimized},
        {"wsMaximized", TWindowState::wsMaximized},
    };
    if (name == "BorderStyle") borderStyle_ = EnumValue(name, v, borders);
    else if (name == "BorderIcons") {
        // The set in the stream replaces the default icons; an empty set leaves no icon at all.
        borderIcons_ = 0;
        for (const auto& id : SetValue(name, v)) borderIcons_ |= EnumValue(name, formstream::Value::Ident(id), icons);
    } else if (name == "Position") position_ = EnumValue(name, v, positions);
    else if (name == "WindowState") windowState_ = EnumValue(name, v, states);
    else if (name == "ClientWidth") clientWidth_ = IntValue(name, v);
    else if (name == "ClientHeight") clientHeight_ = IntValue(name, v);
    else if (name == "PixelsPerInch") pixelsPerInch_ = IntValue(name, v);
    else if (name == "TextHeight") textHeight_ = IntValue(name, v);
    else if (name == "Scaled") scaled_ = BoolValue(name, v);
    else if (name == "OldCreateOrder") oldCreateOrder_ = BoolValue(name, v);
    else if (name == "OnCreate") OnCreate = ctx.Method(IdentValue(name, v));
    else if (name == "Menu") ctx.Fixup(IdentValue(name, v), [this](TComponent* c) {
        // The name is resolved in a callback, as the menu component need not exist yet when this
        // property is read. A component of another kind raises the error below.
        menu_ = dynamic_cast<TMainMenu*>(c);
        if (!menu_) throw runtime::EReadError(L"Invalid property value for Menu");
    });
    else if (name == "FormStyle" || name == "KeyPreview") return true;  // defaults only, never acted on
    else return TWinControl::ReadProperty(name, v, ctx);
    return true;
}

void TCustomForm::LoadFromResource(const PublishedInfo& published) {
    LoadFromStream(published, FindFormResource(published.className));
}

void TCustomForm::LoadFromStream(const PublishedInfo& published, std::span<const std::uint8_t> data) {
    // Characters are widened one by one, which suits plain ASCII class names. CreateParamsFor
    // hands out a pointer into this string, so it has to be set before the window is created.
    windowClass_ = std::wstring(published.className.begin(), published.className.end());
    ReadComponent(*this, published, data);
    // Scaling works on the values just read, and comes before Loaded so that children following
    // the form's font copy it at its scaled height.
    ScaleLayout();
    for (const auto& c : Components())
        if (c->Loading()) c->Loaded();
    Loaded();
    HandleNeeded();
}

void TCustomForm::ScaleLayout() {
    if (!scaled_) return;
    const int screenPpi = Screen ? Screen->PixelsPerInch : 96;
    // The font goes first because the text height measured below depends on it. Designed at 96 and
    // shown at 120, a height of -12 becomes -15.
    if (screenPpi != pixelsPerInch_) Font().SetHeight(MulDivRound(Font().Height(), screenPpi, pixelsPerInch_));
    // Without a stored text height there is no ratio to scale the layout by.
    if (textHeight_ == 0) return;
    const int measured = TextHeightOf(Font());
    if (measured == textHeight_) return;
    // The ratio is measured to designed text height: with 16 against 13, a client width of 325
    // becomes 400. The form itself is left out of ChangeScale, since its size follows from the
    // client size.
    for (TControl* c : Controls()) c->ChangeScale(measured, textHeight_);
    clientWidth_ = MulDivRound(clientWidth_, measured, textHeight_);
    clientHeight_ = MulDivRound(clientHeight_, measured, textHeight_);
}

void TCustomForm::DoCreate() {
    try {
        if (OnCreate) runtime::FaultGuarded([this] { OnCreate(this); });
    } catch (...) {
        // What the handler did before it failed stays done; the window goes on.
        if (Application) Application->HandleException(std::current_exception());
    }
}

void TCustomForm::CreateParamsFor(CreateParams& params) {
    TWinControl::CreateParamsFor(params);
    params.windowClass = windowClass_.c_str();
    // Assigned, not added: the WS_CHILD, WS_VISIBLE and WS_TABSTOP bits of the base class must not
    // reach a top-level window.
    params.style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (borderStyle_) {
    case TFormBorderStyle::bsNone: params.style |= WS_POPUP; break;
    case TFormBorderStyle::bsSingle: case TFormBorderStyle::bsToolWindow: params.style |= WS_CAPTION | WS_BORDER; break;
    case TFormBorderStyle::bsSizeable: case TFormBorderStyle::bsSizeToolWin: params.style |= WS_CAPTION | WS_THICKFRAME; break;
    case TFormBorderStyle::bsDialog: params.style |= WS_CAPTION | DS_MODALFRAME; params.exStyle |= WS_EX_DLGMODALFRAME; break;
    }
    // The buttons sit in the caption, which a bsNone form does not have.
    if (borderStyle_ != TFormBorderStyle::bsNone) {
        if (borderIcons_ & biSystemMenu) params.style |= WS_SYSMENU;
        if (borderIcons_ & biMinimize) params.style |= WS_MINIMIZEBOX;
        if (borderIcons_ & biMaximize) params.style |= WS_MAXIMIZEBOX;
    }
    // A main form with its own taskbar button has no owner and is marked WS_EX_APPWINDOW. Other
    // forms are owned by the application's window and so get no button of their own.
    const bool mainForm = Application && Application->CreatingMainForm();
    if (Application && Application->MainFormOnTaskBar() && mainForm) {
        params.exStyle |= WS_EX_APPWINDOW;
        params.parent = nullptr;
    } else if (Application) {
        params.parent = Application->Handle();
    }
    if (menu_) params.menu = menu_->Handle();
    // The stored size is that of the client area, and the call widens it by frame, caption and
    // menu bar. Left and top turn negative, so the outer size is a difference: 8 pixels on each
    // side of 400 give -8 to 408, or 416.
    RECT frame{0, 0, clientWidth_, clientHeight_};
    ::AdjustWindowRectEx(&frame, params.style, menu_ != nullptr, params.exStyle);
    params.width = frame.right - frame.left;
    params.height = frame.bottom - frame.top;
    if (position_ == TPosition::poDefault || position_ == TPosition::poDefaultPosOnly) params.x = params.y = CW_USEDEFAULT;
}

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    RECT r{};
    ::GetWindowRect(Handle(), &r);
    // Takes over the rectangle Windows really gave the window. The base version is called by name,
    // so the fields change without another SetWindowPos.
    TControl::SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (Application && Application->Icon())
        ::SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Application->Icon()));
}

void TCustomForm::Close() {
    if (!CloseQuery()) return;
    // The close action is caHide; on the main form it ends the application instead.
    if (Application && Application->MainForm() == this) Application->Terminate();
    else SetVisible(false);
}

void TCustomForm::Show(int showCommand) {
    // Only the flag is set here; the TWinControl version would show the window with SW_SHOW before
    // showCommand could apply. The window must exist already, which LoadFromStream sees to.
    TControl::SetVisible(true);
    ::ShowWindow(Handle(), showCommand);
}

void TCustomForm::Paint(HDC dc, const RECT& update) {
    // The background goes down first, over the update rectangle alone, and the windowless children
    // are painted on top of it.
    win32::unique_hbrush background(::CreateSolidBrush(ColorToRGB(Color())));
    ::FillRect(dc, &update, background.get());
    PaintControls(dc, update);
}

void TCustomForm::WndProc(TMessage& m) {
    if (PaintMessage(m, Handle(), [this](HDC dc, const RECT& update) { Paint(dc, update); })) return;
    switch (m.msg) {
    case WM_CLOSE:
        // The default handling would destroy the window, so the message ends here.
        Close();
        return;
    case WM_COMMAND:
        // Both tests single out menu commands: an accelerator has 1 in the high word and a control
        // sends its window in lParam. A command the menu does not take goes on to the base class.
        if (HIWORD(m.wParam) == 0 && m.lParam == 0 && menu_ && menu_->DispatchCommand(LOWORD(m.wParam))) return;
        break;
    case WM_QUERYENDSESSION:
        // A form whose CloseQuery refuses holds up the log-off.
        m.result = CloseQuery() ? TRUE : FALSE;
        return;
    case WM_DESTROY:
        // The menu bar is the menu component's to free, not the window's.
        ::SetMenu(Handle(), nullptr);
        break;
    }
    TWinControl::WndProc(m);
}

}  // namespace ui
