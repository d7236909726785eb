/*
 * Runs a modal dialog with buttons it draws itself, leaving the actions to Clicked, Cancelled and
 * ClipboardText. CreateFrame comes first, since the other calls work on its window; then buttons
 * are added and placed, and ShowInFront and RunModal put the dialog to use. Input takes two paths:
 * Preview sees messages in the loop and handles keys, letters and hover, while HandleMessage gets
 * clicks, focus changes, drawing and closing. Both end in Press or Cancelled, and they share
 * default_ and hot_, which DrawButton reads.
 */
#include "dialog_window.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "box_text.h"
#include "button_face.h"
#include "modal_loop.h"
#include "runtime/fault_guard.h"

namespace crashrep::box {
namespace {

// The name may be a number in pointer form, so it is passed straight on to LoadImageW and never
// read as a string.
BOOL CALLBACK TakeFirstIcon(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR p) {
    *reinterpret_cast<HICON*>(p) =
        static_cast<HICON>(::LoadImageW(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    // FALSE ends the enumeration after the first icon group.
    return FALSE;
}

// The executable's first icon, for the title bar and the taskbar; shared, so never destroyed.
HICON ExecutableIcon() {
    // Stays null when the executable has no icon, as the callback then never runs.
    HICON icon = nullptr;
    ::EnumResourceNamesW(nullptr, RT_GROUP_ICON, TakeFirstIcon, reinterpret_cast<LONG_PTR>(&icon));
    return icon;
}

// The high bit marks a held key and makes the SHORT negative. GetKeyState goes by the messages
// already taken from the queue, so it fits the key message in hand.
bool KeyHeld(int vk) { return ::GetKeyState(vk) < 0; }

bool IsEditWithSelection(HWND w) {
    // A longer class name is cut to 15 characters, which still can't equal "Edit".
    wchar_t cls[16] = {};
    if (!w || !::GetClassNameW(w, cls, 16) || ::lstrcmpiW(cls, L"Edit") != 0) return false;
    DWORD from = 0, to = 0;
    ::SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // Equal ends mean a bare caret with nothing selected.
    return from != to;
}

// The letter after a single '&' in a caption, as Windows marks it.
wchar_t MarkedLetter(const std::wstring& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] != L'&') return static_cast<wchar_t>(std::towlower(caption[i + 1]));
        // Steps over the second '&' of a doubled one, which stands for a literal ampersand: "A &&
        // &B" gives 'b'. Without this step the second '&' would be taken for a mark.
        ++i;
    }
    return 0;
}

// Makes `w` the foreground window. The system lets a process that owns the
// foreground hand it on; when another thread of this process owns it, sharing
// that thread's input state for the moment makes the hand-over the same
// thread's business.
void MakeForeground(HWND w) {
    // The foreground window is asked for as well, since success of the call alone is not taken as
    // proof.
    if (::SetForegroundWindow(w) && ::GetForegroundWindow() == w) return;
    const HWND current = ::GetForegroundWindow();
    DWORD process = 0;
    const DWORD thread = current ? ::GetWindowThreadProcessId(current, &process) : 0;
    const DWORD self = ::GetCurrentThreadId();
    // Sharing input helps only with another thread of this process; with no foreground window, a
    // foreign process or this very thread, nothing more is tried.
    if (!thread || process != ::GetCurrentProcessId() || thread == self) return;
    // From here on no path may leave before the detaching call, or the two threads would go on
    // sharing focus and key state.
    if (!::AttachThreadInput(self, thread, TRUE)) return;
    ::BringWindowToTop(w);
    ::SetForegroundWindow(w);
    ::AttachThreadInput(self, thread, FALSE);
}

}  // namespace

DialogWindow::DialogWindow(bool uglyButtons) : style_(uglyButtons) {}

// The window goes before the members do, so no message can reach buttons or fonts that are already
// gone.
DialogWindow::~DialogWindow() { DestroyFrame(); }

void DialogWindow::DestroyFrame() {
    // Set before the window is destroyed, because destruction sends messages at once.
    // HandleMessage then passes them to the system and no longer calls OtherMessage, whose derived
    // part may already be gone.
    destroying_ = true;
    window_.reset();
}

void DialogWindow::CreateFrame(const wchar_t* windowClass, const std::wstring& caption, DWORD style, DWORD exStyle) {
    win32::EnsureWindowClass({windowClass, CS_HREDRAW | CS_VREDRAW, ExecutableIcon(), ::LoadCursorW(nullptr, IDC_ARROW)});
    // WS_CLIPCHILDREN keeps the background fill off the controls, and WS_EX_TOPMOST puts the
    // dialog above ordinary windows. The caller's styles are added to, not replaced.
    window_.reset(win32::CreateTargetWindow(*this, {.windowClass = windowClass,
                                                    .caption = caption.c_str(),
                                                    .style = style | WS_CLIPCHILDREN,
                                                    .exStyle = exStyle | WS_EX_TOPMOST | WS_EX_CONTROLPARENT}));
}

// Has the window and its direct children paint into a bitmap that is dropped on return, so their
// drawing code runs once without anything appearing on the screen.
void DialogWindow::DrawOffScreen() const {
    const HWND w = window_.get();
    RECT client{};
    ::GetClientRect(w, &client);
    win32::unique_window_dc screen(w);
    win32::unique_hdc memory(::CreateCompatibleDC(screen.get()));
    // At least one pixel each way, so an empty client area still gives a usable bitmap.
    win32::unique_hbitmap picture(
        ::CreateCompatibleBitmap(screen.get(), std::max(1L, client.right), std::max(1L, client.bottom)));
    if (!memory || !picture) return;
    // Declared last so that it is undone first, before the bitmap and the device context go.
    win32::select_object keep(memory.get(), picture.get());
    const auto print = [&](HWND target) {
        ::SendMessageW(target, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT | PRF_ERASEBKGND);
    };
    print(w);
    for (HWND child = ::GetWindow(w, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) print(child);
}

void DialogWindow::SetClientSizeCentred(SIZE client) {
    const SIZE frame = FrameFor(client);
    const RECT work = WorkArea();
    // A frame 600 wide in a work area 1920 wide starts at 660. One larger than the work area
    // starts at its left or top edge, which keeps the title bar in reach.
    const int x = work.left + std::max(0, static_cast<int>((work.right - work.left - frame.cx) / 2));
    const int y = work.top + std::max(0, static_cast<int>((work.bottom - work.top - frame.cy) / 2));
    ::SetWindowPos(window_.get(), nullptr, x, y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE DialogWindow::FrameFor(SIZE client) const {
    const HWND w = window_.get();
    RECT frame{0, 0, client.cx, client.cy};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(w, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(w, GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

RECT DialogWindow::WorkArea() {
    // Without a work area from the system, the whole primary screen stands in.
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

HWND DialogWindow::AddText(const std::wstring& text) {
    // SS_NOPREFIX shows '&' as it is, which matters for text that is no caption. The control
    // starts with no size and has to be placed by the caller.
    const HWND t = ::CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
                                     0, 0, window_.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(t, WM_SETFONT, reinterpret_cast<WPARAM>(style_.MessageFont()), FALSE);
    return t;
}

RECT DialogWindow::MeasureText(std::wstring_view text, int width, UINT flags) const {
    win32::unique_window_dc dc(window_.get());
    win32::select_object font(dc.get(), style_.MessageFont());
    // The width is the limit for wrapping when the flags ask for word breaks; DT_CALCRECT then
    // sets the bottom to the height needed.
    RECT r{0, 0, width, 0};
    ::DrawTextW(dc.get(), text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | flags);
    return r;
}

HWND DialogWindow::AddButton(int id, const std::wstring& caption, Glyph glyph, bool enabled) {
    // BS_NOTIFY is what makes the button report focus changes, on which the default button
    // depends; BS_OWNERDRAW brings the WM_DRAWITEM that DrawButton answers.
    const HWND b = ::CreateWindowExW(0, L"BUTTON", caption.c_str(),
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW | BS_NOTIFY, 0, 0, 0, 0,
                                     window_.get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     ::GetModuleHandleW(nullptr), nullptr);
    if (!b) return nullptr;
    ::SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(style_.ButtonFont()), FALSE);
    ::EnableWindow(b, enabled);
    // The order of adding is the Tab order in MoveFocus and the search order in Mnemonic.
    buttons_.push_back({id, b, caption, std::move(glyph)});
    return b;
}

HWND DialogWindow::ButtonWindow(int id) const {
    const Button* b = Find(id);
    return b ? b->hwnd : nullptr;
}

int DialogWindow::WidestButton() const {
    win32::unique_window_dc dc(window_.get());
    // The minimum is the starting value, so short captions, or no buttons at all, still give a
    // usable width.
    int widest = style_.MinButtonWidth();
    for (const auto& b : buttons_) widest = std::max(widest, ButtonContentWidth(dc.get(), style_, b.caption, b.glyph));
    return widest;
}

void DialogWindow::PlaceButton(int id, const RECT& r) {
    if (const Button* b = Find(id))
        ::SetWindowPos(b->hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogWindow::SetDefaultButton(int id) {
    if (id == default_) return;
    // The new id is stored before the redraws, since the faces are drawn by comparing with
    // default_. Both buttons change their look, the old one and the new.
    const int old = std::exchange(default_, id);
    Redraw(old);
    Redraw(id);
}

void DialogWindow::ShowInFront(bool beep) {
    const HWND w = window_.get();
    if (beep) ::MessageBeep(MB_ICONHAND);
    ::SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // The window has to be visible before it can take the foreground, and it needs the activation
    // before the focus is set on its default button.
    MakeForeground(w);
    if (const HWND b = ButtonWindow(default_)) ::SetFocus(b);
    ::UpdateWindow(w);
}

void DialogWindow::RunModal() {
    ended_ = false;
    // The loop also ends when the window is gone, so a dialog destroyed from within doesn't leave
    // it waiting.
    const auto quit = RunMessageLoop({.finished = [this] { return ended_ || !window_; },
                                      .preview = [this](MSG& m) { return Preview(m); }});
    if (quit) {
        // A quit message ends the dialog as a cancel, unless an answer was already given.
        if (!ended_) Cancelled();
        ended_ = true;
        ::PostQuitMessage(*quit);
    }
}

LRESULT DialogWindow::OtherMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefaultMessage(hwnd, msg, wParam, lParam);
}

LRESULT DialogWindow::DefaultMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Static controls ask for their colours here, and so do read-only and disabled edits. The
    // brush belongs to the system and must not be deleted.
    if (msg == WM_CTLCOLORSTATIC) {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT DialogWindow::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (destroying_) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT r{};
        ::GetClientRect(hwnd, &r);
        ::FillRect(reinterpret_cast<HDC>(wParam), &r, ::GetSysColorBrush(COLOR_BTNFACE));
        // Nonzero tells Windows that the background is done.
        return 1;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Owner-drawn items that are not among the buttons go on to OtherMessage; DrawButton
        // relies on this check.
        if (item->CtlType == ODT_BUTTON && Find(item->hwndItem)) {
            DrawButton(*item);
            return TRUE;
        }
        break;
    }
    case WM_COMMAND:
        // A menu or accelerator command has no window in lParam; Find then gives null and the
        // message goes on to OtherMessage.
        if (const Button* b = Find(reinterpret_cast<HWND>(lParam))) {
            switch (HIWORD(wParam)) {
            case BN_CLICKED: Press(*b); break;
            // The default follows the focus, so Enter presses the focused button. When the focus
            // moves to another kind of control, the last button stays the default.
            case BN_SETFOCUS: SetDefaultButton(b->id); break;
            case BN_KILLFOCUS: Redraw(b->id); break;
            }
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = ::GetFocus();
            // IsChild is false for the window itself, so a focus on the bare frame is not
            // remembered and the default button gets it on return.
            focusWhenInactive_ = focus && ::IsChild(hwnd, focus) ? focus : nullptr;
        } else {
            // The remembered control may have been destroyed while the window was inactive, so it
            // is checked before use.
            const HWND back = focusWhenInactive_ && ::IsWindow(focusWhenInactive_) ? focusWhenInactive_
                                                                                    : ButtonWindow(default_);
            if (back) ::SetFocus(back);
        }
        // Returning here keeps the system's default handling from putting the focus on the frame
        // itself.
        return 0;
    case WM_CLOSE:
        // The window is not destroyed here; Cancelled decides how the dialog ends.
        Cancelled();
        return 0;
    }
    return OtherMessage(hwnd, msg, wParam, lParam);
}

const DialogWindow::Button* DialogWindow::Find(int id) const {
    const auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.id == id; });
    return it == buttons_.end() ? nullptr : &*it;
}

const DialogWindow::Button* DialogWindow::Find(HWND hwnd) const {
    if (!hwnd) return nullptr;
    const auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.hwnd == hwnd; });
    return it == buttons_.end() ? nullptr : &*it;
}

bool DialogWindow::Preview(MSG& m) {
    const HWND w = window_.get();
    // Messages for other windows of the thread, and those without a window, pass untouched.
    if (!w || (m.hwnd != w && !::IsChild(w, m.hwnd))) return false;
    switch (m.message) {
    case WM_MOUSEMOVE:
        // Mouse messages are only watched; returning false lets the button receive them as well.
        if (Find(m.hwnd)) SetHot(m.hwnd);
        return false;
    case WM_MOUSELEAVE:
        // A late leave message from a button that is no longer hot must not clear the one the
        // pointer has since entered.
        if (m.hwnd == hot_) SetHot(nullptr);
        return false;
    case WM_KEYDOWN:
        // PreviewKey is asked first and can take a key before the common handling sees it.
        return PreviewKey(m) || KeyDown(m);
    case WM_SYSCHAR:
        // Alt with a letter arrives as WM_SYSCHAR. Without a matching button the result is false,
        // so Alt+Space still opens the system menu.
        return Mnemonic(static_cast<wchar_t>(m.wParam));
    case WM_CHAR:
        // Without Alt, a marked letter presses its button only while a button has the focus.
        return Find(m.hwnd) && Mnemonic(static_cast<wchar_t>(m.wParam));
    }
    return false;
}

bool DialogWindow::KeyDown(const MSG& m) {
    const bool ctrl = KeyHeld(VK_CONTROL), alt = KeyHeld(VK_MENU);
    switch (m.wParam) {
    case VK_TAB:
        if (ctrl || alt) return false;
        MoveFocus(KeyHeld(VK_SHIFT));
        return true;
    case VK_RETURN:
        // Enter goes to the default button wherever in the dialog the focus is, and is used up
        // even when there is none.
        if (const Button* b = Find(default_)) Press(*b);
        return true;
    case VK_ESCAPE:
        Cancelled();
        return true;
    case 'C':
        // AltGr counts as Ctrl and Alt held together, so it is kept apart from a plain Ctrl+C.
        if (!ctrl || alt) return false;
        // A selection in the report's text is the user's own to copy.
        if (IsEditWithSelection(m.hwnd)) return false;
        CopyToClipboard(window_.get(), ClipboardText());
        return true;
    }
    return false;
}

bool DialogWindow::Mnemonic(wchar_t letter) {
    const wchar_t wanted = static_cast<wchar_t>(std::towlower(letter));
    for (const auto& b : buttons_) {
        // A disabled or hidden button is passed over, so a later one with the same letter can
        // still answer.
        if (MarkedLetter(b.caption) != wanted || !::IsWindowEnabled(b.hwnd) || !::IsWindowVisible(b.hwnd)) continue;
        ::SetFocus(b.hwnd);
        // The focus is moved beforehand, which also makes this button the default; after the press
        // the window may no longer be there.
        Press(b);
        return true;
    }
    return false;
}

void DialogWindow::Press(const Button& b) {
    // Enter can reach a default button that has been disabled, so the state is checked here for
    // all callers.
    if (!::IsWindowEnabled(b.hwnd)) return;
    // A press from the keyboard comes from the loop, not from a window
    // procedure; either way, an action that fails leaves the window working.
    try {
        runtime::FaultGuarded([&] { Clicked(b.id); });
    } catch (...) {
    }
}

void DialogWindow::MoveFocus(bool backwards) {
    std::vector<HWND> stops;
    for (const auto& b : buttons_) stops.push_back(b.hwnd);
    for (HWND w : MoreTabStops()) stops.push_back(w);
    // Stops that can't take the focus are dropped before counting, so the arithmetic below never
    // lands on one.
    std::erase_if(stops, [](HWND w) { return !::IsWindowVisible(w) || !::IsWindowEnabled(w); });
    if (stops.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), ::GetFocus()) - stops.begin();
    std::ptrdiff_t next = 0;
    // When the focus is on none of the stops, Tab starts at the first and Shift+Tab at the last.
    // Otherwise it wraps: with four stops, going back from 0 gives (0 + 3) % 4 = 3, and adding
    // count - 1 avoids a negative remainder.
    if (at == count) next = backwards ? count - 1 : 0;
    else next = (at + (backwards ? count - 1 : 1)) % count;
    ::SetFocus(stops[static_cast<size_t>(next)]);
}

void DialogWindow::SetHot(HWND button) {
    // Mouse moves within one button end here, without repainting it or asking for the leave
    // message again.
    if (button == hot_) return;
    const HWND old = std::exchange(hot_, button);
    if (old) ::InvalidateRect(old, nullptr, FALSE);
    if (button) {
        // A tracking request is used up by one WM_MOUSELEAVE, so it is made anew whenever a button
        // becomes hot.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
        ::TrackMouseEvent(&track);
        ::InvalidateRect(button, nullptr, FALSE);
    }
}

void DialogWindow::Redraw(int id) const {
    // The background isn't erased, since DrawButton covers the whole face.
    if (const Button* b = Find(id)) ::InvalidateRect(b->hwnd, nullptr, FALSE);
}

void DialogWindow::DrawButton(const DRAWITEMSTRUCT& item) const {
    const Button* b = Find(item.hwndItem);
    const RECT& r = item.rcItem;
    const int width = r.right - r.left, height = r.bottom - r.top;
    // Drawn off-screen and copied at once, so a hover or a press never flickers.
    win32::unique_hdc memory(::CreateCompatibleDC(item.hDC));
    win32::unique_hbitmap canvas(::CreateCompatibleBitmap(item.hDC, width, height));
    if (!memory || !canvas) return;
    {
        // This inner scope takes the bitmap out of the device context before either is destroyed.
        win32::select_object keep(memory.get(), canvas.get());
        const ButtonLook look{.pressed = (item.itemState & ODS_SELECTED) != 0,
                              .hot = item.hwndItem == hot_,
                              .focused = (item.itemState & ODS_FOCUS) != 0,
                              .isDefault = b->id == default_,
                              .enabled = (item.itemState & ODS_DISABLED) == 0};
        // The face is drawn at the origin of the bitmap; the item's own offset comes in with the
        // copy alone.
        DrawButtonFace(memory.get(), {0, 0, width, height}, style_, b->caption, b->glyph, look);
        ::BitBlt(item.hDC, r.left, r.top, width, height, memory.get(), 0, 0, SRCCOPY);
    }
}

}  // namespace crashrep::box
