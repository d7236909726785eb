// What the crash reporter's windows share: a top-level window kept on top and
// centred on the screen, owner-drawn buttons in Tab order with a default
// button, and a message loop of its own that gives the keyboard its dialog
// meaning: Tab and Shift+Tab move between the controls, Enter presses the
// default button, Escape cancels, Ctrl+C copies, Alt and a button's marked
// letter press it.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "box_style.h"
#include "glyph.h"
#include "win32/handles.h"
#include "win32/window.h"

namespace crashrep::box {

class DialogWindow : protected win32::WindowTarget {
public:
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    HWND Handle() const { return window_.get(); }
    // Draws the window and its controls into a bitmap of its size, as a paint
    // would, the window hidden or not: what the first paint pays, paid ahead.
    void DrawOffScreen() const;

protected:
    explicit DialogWindow(bool uglyButtons);
    ~DialogWindow() override;
    // The most derived class calls this in its destructor, while its handlers still exist.
    void DestroyFrame();

    // A hidden top-level window, kept on top.
    void CreateFrame(const wchar_t* windowClass, const std::wstring& caption, DWORD style, DWORD exStyle);
    // Sizes the window for this client area and centres it on the screen's work area.
    void SetClientSizeCentred(SIZE client);
    // The window's outer size for this client area, by its styles.
    SIZE FrameFor(SIZE client) const;
    // The screen's work area, or the whole screen when the system cannot tell.
    static RECT WorkArea();

    // A static text in the message font, placed later.
    HWND AddText(const std::wstring& text);
    // The room `text` takes in the message font: DrawTextW's DT_CALCRECT with
    // `flags`, starting from `width` (0 for a single line's own width).
    RECT MeasureText(std::wstring_view text, int width, UINT flags) const;

    // Buttons come into the Tab order in the order in which they are added.
    HWND AddButton(int id, const std::wstring& caption, Glyph glyph, bool enabled);
    HWND ButtonWindow(int id) const;
    // The widest content among the buttons, at least the style's least width.
    int WidestButton() const;
    void PlaceButton(int id, const RECT& r);
    // The default button; it also takes the focus when the window is shown.
    void SetDefaultButton(int id);
    int DefaultButtonId() const { return default_; }

    // Shows the window on top and makes it the foreground window, the default
    // button focused, and paints it; `beep` plays the system's error sound first.
    void ShowInFront(bool beep);

    // Runs messages until EndModal. A WM_QUIT cancels the window (Cancelled)
    // and is posted again once the loop has ended.
    void RunModal();
    void EndModal() { ended_ = true; }

    const BoxStyle& Style() const { return style_; }

    virtual void Clicked(int id) = 0;
    // Escape, Alt+F4 and the close box.
    virtual void Cancelled() = 0;
    // What Ctrl+C copies.
    virtual std::wstring ClipboardText() const = 0;
    // Controls that Tab reaches after the buttons, in order.
    virtual std::vector<HWND> MoreTabStops() const { return {}; }
    // A key message for one of the window's own controls, before the dialog keys; true when handled.
    virtual bool PreviewKey(const MSG&) { return false; }
    // Messages the shared part leaves alone; the default is DefaultMessage.
    virtual LRESULT OtherMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Statics on the window's face colour, then DefWindowProc.
    LRESULT DefaultMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    struct Button {
        int id;
        HWND hwnd;
        std::wstring caption;
        Glyph glyph;
    };

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) final;
    void Detached(HWND) final { window_.release(); }
    // The crash reporter has nowhere to report its own failures; the window
    // goes on, and the user still chooses.
    void MessageFailed(std::exception_ptr) noexcept final {}

    const Button* Find(int id) const;
    const Button* Find(HWND hwnd) const;
    bool Preview(MSG& m);
    bool KeyDown(const MSG& m);
    bool Mnemonic(wchar_t letter);
    void Press(const Button& b);
    void MoveFocus(bool backwards);
    void SetHot(HWND button);
    void Redraw(int id) const;
    void DrawButton(const DRAWITEMSTRUCT& item) const;

    BoxStyle style_;
    std::vector<Button> buttons_;
    int default_ = 0;
    HWND hot_ = nullptr;
    HWND focusWhenInactive_ = nullptr;
    bool ended_ = false;
    bool destroying_ = false;
    win32::unique_hwnd window_;  // last: destroyed before the buttons' glyphs and the fonts
};

}  // namespace crashrep::box
