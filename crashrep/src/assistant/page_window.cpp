/*
 * Runs one assistant page from creation to result, with a message loop of its own. User input is
 * turned into calls on the model, which holds the page's state, and the model reports changes
 * through an observer that brings the child windows up to date. The loop ends once the model is
 * closed or a failure is recorded. Failures in message handling are stored, and rethrown only
 * after the window is gone. Creating, showing, looping and finishing follow in that order, and
 * controls are found by index throughout.
 */
#include "page_window.h"

#include <memory>
#include <vector>

#include "image_control.h"
#include "page_children.h"
#include "page_look.h"
#include "page_painting.h"
#include "program_paths.h"
#include "win32/handles.h"
#include "win32/window.h"

namespace crashrep {

namespace {

constexpr UINT_PTR kTimerId = 1;
// An intercepted key, handled inside the window procedure so that whatever
// the model's handlers raise meets the page's failure handling.
constexpr UINT kPageKey = WM_APP + 1;


// GetKeyState sets the top bit of its signed result while the key is down, which makes the value
// negative.
bool Pressed(int key) { return ::GetKeyState(key) < 0; }

class PageWindow : public win32::WindowTarget {
public:
    PageWindow(PageModel& model, const PageWindowOptions& options) : model_(model), options_(options) {}
    // The window goes first, while the members its message handling uses still exist. The model
    // outlives this object, so the callbacks that captured `this` must be taken out of it.
    ~PageWindow() override {
        if (hwnd_) ::DestroyWindow(hwnd_);
        model_.SetObserver({});
        model_.SetClosingHook({});
    }
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    int Run();

protected:
    void Attached(HWND hwnd) override { hwnd_ = hwnd; }
    void Detached(HWND) override;
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Keeps the first failure only, since later ones may just follow from it. Loop sees it after
    // the current message and stops; Run rethrows it.
    void MessageFailed(std::exception_ptr e) noexcept override {
        if (!failure_) failure_ = e;
    }

private:
    void Create();
    void Show();
    void Loop();
    void CancelUnlessClosed();  // cancelled when nothing closed it; keeps the first failure
    void Finish();

    void Sync(int index);
    void SyncContinue();
    bool Intercepts(const MSG& msg) const;
    void HandleKey(WPARAM key, bool shift);
    int IndexOfWindow(HWND w) const;
    int FocusedIndex() const { return IndexOfWindow(::GetFocus()); }
    void FocusControl(int index);
    void MoveFocus(bool forward);
    void OnCommand(int index, int code);
    LRESULT EditColours(HDC dc, HWND edit);
    LRESULT StaticColours(HDC dc, HWND control);
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    void Paint(HDC dc, const RECT& client);

    // Held by reference: the model must outlive the window.
    PageModel& model_;
    PageWindowOptions options_;
    look::PageFonts fonts_;
    win32::unique_hbrush panelBrush_{::CreateSolidBrush(look::kPanel)};
    PageLayout layout_;
    HWND hwnd_ = nullptr;
    std::vector<HWND> controls_;                         // by index; null: no window (a hidden button)
    std::vector<std::unique_ptr<ImageControl>> images_;  // by index
    int typing_ = -1;         // the edit whose change the user is reporting
    // Set while Sync writes into an edit, so that the resulting EN_CHANGE is not taken for typing.
    bool pushingText_ = false;
    // The child that had the focus when the page was deactivated.
    HWND lastFocus_ = nullptr;
    std::exception_ptr failure_;
};

// Pictures are loaded first, because CreatePageChildren hands them to the image controls. The
// layout must also be ready before the window, whose size comes from it.
void PageWindow::Create() {
    LoadPictureFiles(model_);
    {
        // The measuring functions hold this DC, so the layout is computed while it is still in
        // scope.
        const win32::unique_hdc dc(::CreateCompatibleDC(nullptr));
        layout_ = LayOutPage(model_, MeasurePageTexts(dc.get(), fonts_));
    }
    win32::EnsureWindowClass({kPageWindowClass, 0, nullptr, ::LoadCursorW(nullptr, IDC_ARROW)});
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_DLGMODALFRAME;
    if (options_.owner && (::GetWindowLongPtrW(options_.owner, GWL_EXSTYLE) & WS_EX_TOPMOST)) exStyle |= WS_EX_TOPMOST;
    RECT frame{0, 0, layout_.clientWidth, layout_.clientHeight};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The layout gives the client size. AdjustWindowRectEx adds caption and borders and can make
    // left and top negative, so the outer size is taken as a difference.
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;

    HMONITOR monitor = options_.owner ? ::MonitorFromWindow(options_.owner, MONITOR_DEFAULTTOPRIMARY)
                                      : ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    ::GetMonitorInfoW(monitor, &screen);
    const RECT& work = screen.rcWork;

    win32::WindowParams p{kPageWindowClass};
    p.caption = options_.title.c_str();
    p.style = style;
    p.exStyle = exStyle;
    // Centres in the monitor's work area, whose origin need not be 0: with a work area from 1920
    // to 3200 and a width of 500, x is 1920 + (1280 - 500) / 2 = 2310.
    p.x = work.left + (work.right - work.left - width) / 2;
    p.y = work.top + (work.bottom - work.top - height) / 2;
    p.width = width;
    p.height = height;
    p.parent = options_.owner;
    // From here on hwnd_ is set, through Attached; the lines below depend on it.
    win32::CreateTargetWindow(*this, p);

    // Only the close box and moving are left of the window menu.
    if (HMENU menu = ::GetSystemMenu(hwnd_, FALSE))
        for (UINT item : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) ::DeleteMenu(menu, item, MF_BYCOMMAND);

    PageChildren children = CreatePageChildren(hwnd_, model_, layout_, fonts_.normal.get());
    controls_ = std::move(children.windows);
    images_ = std::move(children.images);
    SyncContinue();
}

// The model is told before the window becomes visible, so changes it reports through the observer
// reach the children before the user sees them.
void PageWindow::Show() {
    model_.Shown();
    ::ShowWindow(hwnd_, SW_SHOW);
    ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hwnd_);
    SyncContinue();
    // Without a usable first control the page itself takes the focus, so that key messages still
    // arrive at this window.
    if (const int focus = model_.InitialFocus(); focus >= 0 && controls_[focus]) FocusControl(focus);
    else ::SetFocus(hwnd_);
    if (model_.Description().timer > 0)
        ::SetTimer(hwnd_, kTimerId, static_cast<UINT>(model_.Description().timer), nullptr);
}

void PageWindow::Loop() {
    MSG msg{};
    while (!model_.Closed() && !failure_) {
        // GetMessage gives 0 for WM_QUIT and -1 for an error. Both end the page, but only the quit
        // request is posted again.
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // The thread is asked to end: the page goes as if cancelled, and the
            // request stays for the loop outside.
            if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
            model_.Close(kCancel);
            break;
        }
        // An intercepted key is sent to the page's own window and not dispatched, so the focused
        // control does not see it. The shift state travels in lParam.
        if (Intercepts(msg)) {
            ::SendMessageW(hwnd_, kPageKey, msg.wParam, Pressed(VK_SHIFT));
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Also called while a window is being destroyed, so it must not throw: a failure in closing is
// stored, unless an earlier one is already there.
void PageWindow::CancelUnlessClosed() {
    if (model_.Closed()) return;
    try {
        model_.Close(kCancel);
    } catch (...) {
        if (!failure_) failure_ = std::current_exception();
    }
}

// The model is closed first so that its result is settled, and beforeDestroy gets that result
// while the window normally still exists.
void PageWindow::Finish() {
    CancelUnlessClosed();
    if (options_.beforeDestroy) options_.beforeDestroy(model_.Result());
    if (hwnd_) ::DestroyWindow(hwnd_);
}

int PageWindow::Run() {
    // The callbacks test hwnd_ because the model can call them before the window is made or after
    // it is gone.
    model_.SetObserver([this](int index) {
        if (hwnd_) Sync(index);
    });
    model_.SetClosingHook([this] {
        if (hwnd_) ::KillTimer(hwnd_, kTimerId);
    });
    try {
        Create();
        Show();
        Loop();
    } catch (...) {
        if (!failure_) failure_ = std::current_exception();
    }
    // Runs after a failure too, so the window is gone before the exception reaches the caller.
    Finish();
    if (failure_) std::rethrow_exception(failure_);
    return model_.Result();
}

void PageWindow::Detached(HWND) {
    // Cleared before cancelling, so the observer and the closing hook leave the dying window
    // alone.
    hwnd_ = nullptr;
    // Destroyed from outside (with its owner): the page cannot go on.
    CancelUnlessClosed();
}

void PageWindow::Sync(int index) {
    if (index >= 0 && index < static_cast<int>(controls_.size()) && controls_[index]) {
        const PageControl& c = model_.Control(index);
        HWND w = controls_[index];
        switch (c.kind) {
        case ControlKind::Edit:
            // The edit being typed in already shows the new text; writing it back would disturb
            // the caret.
            if (index != typing_) {
                const std::wstring text = FromAnsi(c.text);
                // One extra character makes room for the terminator, which the returned length
                // leaves out: "abc" is read into 4 characters and cut to 3.
                std::wstring shown(static_cast<std::size_t>(::GetWindowTextLengthW(w)) + 1, L'\0');
                shown.resize(static_cast<std::size_t>(::GetWindowTextW(w, shown.data(), static_cast<int>(shown.size()))));
                // Equal text is not written again, which spares the caret and selection.
                if (shown != text) {
                    pushingText_ = true;
                    ::SetWindowTextW(w, text.c_str());
                    pushingText_ = false;
                }
            }
            ::InvalidateRect(w, nullptr, TRUE);  // the colour follows the validity
            break;
        case ControlKind::CheckBox: ::InvalidateRect(w, nullptr, FALSE); break;
        case ControlKind::Image: images_[index]->SetPicture(model_.PictureOf(index)); break;
        default: break;
        }
    }
    // Done after each change, because any control's new state may decide whether the button at
    // kContinueIndex is enabled.
    SyncContinue();
}

void PageWindow::SyncContinue() {
    // The vector is empty while the children are still being made, and the entry is null when that
    // button has no window.
    HWND button = controls_.empty() ? nullptr : controls_[kContinueIndex];
    if (!button) return;
    const bool enabled = model_.Enabled(kContinueIndex);
    if ((::IsWindowEnabled(button) != FALSE) != enabled) ::EnableWindow(button, enabled);
}

// Takes keys meant for this window or its children. F4 counts only as WM_SYSKEYDOWN, that is with
// Alt held, and Tab only without Alt.
bool PageWindow::Intercepts(const MSG& msg) const {
    if (!hwnd_ || (msg.hwnd != hwnd_ && !::IsChild(hwnd_, msg.hwnd))) return false;
    if (msg.message == WM_SYSKEYDOWN) return msg.wParam == VK_F4;
    if (msg.message != WM_KEYDOWN) return false;
    switch (msg.wParam) {
    case VK_ESCAPE: return true;
    case VK_TAB: return !Pressed(VK_MENU);
    case VK_RETURN: {
        const int i = IndexOfWindow(msg.hwnd);
        // In a multi-line edit Enter starts a new line.
        return !(i >= 0 && model_.Control(i).kind == ControlKind::Edit && model_.Control(i).lines > 1);
    }
    default: return false;
    }
}

void PageWindow::HandleKey(WPARAM key, bool shift) {
    switch (key) {
    case VK_F4: model_.Close(kCancel); break;  // Alt+F4
    case VK_ESCAPE:
        // Escape obeys the enabled flag of the control at kCancelIndex, while Alt+F4 and the close
        // box cancel regardless.
        if (model_.Control(kCancelIndex).enabled) model_.Close(kCancel);
        break;
    case VK_TAB: MoveFocus(!shift); break;
    case VK_RETURN: {
        const int i = FocusedIndex();
        // With the focus on none of the controls, Enter does nothing. Otherwise it clicks a
        // button, or moves on from a check box or a one-line edit.
        if (i < 0) break;
        const ControlKind kind = model_.Control(i).kind;
        if (kind == ControlKind::Button) model_.ControlClicked(i);
        else if (kind == ControlKind::CheckBox || kind == ControlKind::Edit) MoveFocus(true);
        break;
    }
    }
}

int PageWindow::IndexOfWindow(HWND w) const {
    if (!w) return -1;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == w) return static_cast<int>(i);
    return -1;
}

void PageWindow::FocusControl(int index) {
    HWND w = controls_[index];
    if (!w) return;
    ::SetFocus(w);
    // Selects the whole text, so typing replaces it.
    if (model_.Control(index).kind == ControlKind::Edit) ::SendMessageW(w, EM_SETSEL, 0, -1);
}

void PageWindow::MoveFocus(bool forward) {
    int at = FocusedIndex();
    // Controls without a window are passed over; the model counts only those that can take the focus.
    for (std::size_t tries = 0; tries < controls_.size(); ++tries) {
        at = model_.NextFocus(at, forward);
        if (at < 0) return;
        if (controls_[at]) return FocusControl(at);
    }
}

void PageWindow::OnCommand(int index, int code) {
    const PageControl& c = model_.Control(index);
    switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED) model_.ControlClicked(index);
        break;
    case ControlKind::Image:
        if (code == STN_CLICKED) model_.ControlClicked(index);
        break;
    case ControlKind::Edit:
        // Text that Sync wrote came from the model and must not go back as typing.
        if (code == EN_CHANGE && !pushingText_) {
            HWND w = controls_[index];
            std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(w)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(::GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
            typing_ = index;
            // Clears typing_ on leaving the scope, also when the model throws; otherwise Sync
            // would go on skipping this edit.
            struct Reset {
                int& typing;
                ~Reset() { typing = -1; }
            } reset{typing_};
            model_.EditTextTyped(index, ToAnsi(text));
        } else if (code == EN_SETFOCUS || code == EN_KILLFOCUS) {
            // The frame belongs to the page, not to the edit, so a focus change has to repaint
            // that part of the page for its colour to follow.
            RECT frame = ToRect(layout_.controls[index]);
            ::InvalidateRect(hwnd_, &frame, FALSE);
        }
        break;
    default: break;
    }
}

// Windows uses the returned brush after this call, so it has to be a member and not a local. The
// validity colours apply only to controls marked `colored`.
LRESULT PageWindow::EditColours(HDC dc, HWND edit) {
    const int i = IndexOfWindow(edit);
    COLORREF colour = look::kText;
    if (i >= 0 && model_.Control(i).colored) colour = model_.Control(i).valid ? look::kValidText : look::kInvalidText;
    ::SetTextColor(dc, colour);
    ::SetBkColor(dc, look::kPanel);
    return reinterpret_cast<LRESULT>(panelBrush_.get());
}

LRESULT PageWindow::StaticColours(HDC dc, HWND control) {
    ::SetTextColor(dc, ::IsWindowEnabled(control) ? look::kText : look::kDisabledText);
    ::SetBkColor(dc, look::kPanel);
    return reinterpret_cast<LRESULT>(panelBrush_.get());
}

void PageWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const int i = IndexOfWindow(item.hwndItem);
    if (i < 0) return;
    const PageControl& c = model_.Control(i);
    if (c.kind == ControlKind::CheckBox) PaintFlatCheckBox(item, FromAnsi(c.caption), c.checked, fonts_.normal.get());
    else PaintFlatButton(item, FromAnsi(ShownCaption(c)), fonts_.normal.get());
}

void PageWindow::Paint(HDC dc, const RECT& client) {
    PageBackground background{layout_, FromAnsi(model_.Description().message), model_.Number(), {}, {}};
    const HWND focus = ::GetFocus();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (!controls_[i] || model_.Control(static_cast<int>(i)).kind != ControlKind::Edit) continue;
        background.editFrames.push_back(ToRect(layout_.controls[i]));
        background.editFocused.push_back(controls_[i] == focus);
    }
    // Drawn off screen first, so nothing flickers.
    const win32::unique_hdc memory(::CreateCompatibleDC(dc));
    // Made compatible with the window's DC, because a new memory DC holds a monochrome bitmap and
    // would yield another. The client origin is 0,0, so right and bottom are the size.
    const win32::unique_hbitmap bitmap(::CreateCompatibleBitmap(dc, client.right, client.bottom));
    // Declared last and so destroyed first, which releases the bitmap before it is deleted.
    const win32::select_object selected(memory.get(), bitmap.get());
    PaintPageBackground(memory.get(), client, background, fonts_);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

LRESULT PageWindow::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kPageKey: HandleKey(wParam, lParam != 0); return 0;
    case WM_COMMAND: {
        // Looked up by window handle, not by id. Commands from a menu or accelerator carry no
        // handle, give -1 and are ignored.
        const int index = IndexOfWindow(reinterpret_cast<HWND>(lParam));
        if (index >= 0) OnCommand(index, HIWORD(wParam));
        return 0;
    }
    case WM_CTLCOLOREDIT: return EditColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLORSTATIC: {
        const HWND control = reinterpret_cast<HWND>(lParam);
        const int i = IndexOfWindow(control);
        // Disabled edits send this message as well; they fall through to the static colours and
        // show grey text.
        if (i >= 0 && model_.Control(i).kind == ControlKind::Edit && ::IsWindowEnabled(control))
            return EditColours(reinterpret_cast<HDC>(wParam), control);  // a read-only edit
        return StaticColours(reinterpret_cast<HDC>(wParam), control);
    }
    case WM_DRAWITEM: OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_TIMER:
        if (wParam == kTimerId) model_.TimerTick();
        return 0;
    // Closes the model but leaves the window standing; Loop then ends, and Finish calls
    // beforeDestroy ahead of the destruction.
    case WM_CLOSE: model_.Close(kCancel); return 0;  // the close box and Alt+F4
    case WM_ACTIVATE:
        // Like a dialog: the focus comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = ::GetFocus();
            if (focus && ::IsChild(hwnd, focus)) lastFocus_ = focus;
        } else if (lastFocus_ && ::IsWindow(lastFocus_) && ::IsWindowEnabled(lastFocus_)) {
            ::SetFocus(lastFocus_);
            // Returning here keeps DefWindowProc from moving the focus to the page window itself.
            return 0;
        }
        break;
    // Reports the background as erased, since Paint covers the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        const win32::unique_hdc_paint paint(hwnd);
        RECT client{};
        ::GetClientRect(hwnd, &client);
        Paint(paint.get(), client);
        return 0;
    }
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int PageControlId(int index) { return ChildId(index); }

// Blocks until the page is closed, then returns the model's result or rethrows the first stored
// failure.
int ShowPage(PageModel& page, const PageWindowOptions& options) {
    PageWindow window(page, options);
    return window.Run();
}

}  // namespace crashrep
