// The progress windows: the please-wait window, shown while something waits for
// the report to be finished, and the send's window while it prepares the
// attachments; the thread's other windows are disabled meanwhile.
#include <algorithm>

#include "box_text.h"
#include "dialog_window.h"
#include "exception_box.h"
#include "modal_loop.h"

namespace crashrep {
namespace box {
namespace {

inline constexpr const wchar_t* kPleaseWaitClass = L"TCrashRepPleaseWait";
inline constexpr const wchar_t* kSendProgressClass = L"TCrashRepSendBox";
// What done looks at may change without a message reaching this thread, so the loop asks at least
// every 50 ms.
constexpr DWORD kPollMs = 50;
constexpr int kMinTextWidth = 200;

struct ProgressLook {
    const wchar_t* windowClass;
    std::wstring title, line;
    const wchar_t* picture;
};

class ProgressWindow final : public DialogWindow {
public:
    // The frame and the text control come first, because measuring and placing need them; the
    // window stays hidden until Show.
    explicit ProgressWindow(const ProgressLook& look)
        : DialogWindow(false), text_(look.line), picture_(Glyph::Load(look.picture)) {
        CreateFrame(look.windowClass, look.title, WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME);
        const HWND line = AddText(text_);

        const BoxStyle& s = Style();
        const int margin = 2 * s.Margin();
        const SIZE picture{s.Scale(picture_.Size().cx), s.Scale(picture_.Size().cy)};
        const RECT text = MeasureText(text_, 0, DT_SINGLELINE | DT_NOPREFIX);
        // With a Margin of 10, a 32 by 32 picture and a text 150 wide, all unscaled, the text
        // starts at 20 + 32 + 10 = 62. Its width is raised to 200, so the client area is 62 + 200
        // + 20 = 282 wide and 20 + 32 + 20 = 72 high. Without a picture the text starts at the
        // margin.
        const int textX = margin + (picture_ ? picture.cx + s.Margin() : 0);
        const int height = std::max<int>(picture.cy, static_cast<int>(text.bottom));
        const SIZE client{textX + std::max(static_cast<int>(text.right), s.Scale(kMinTextWidth)) + margin,
                          margin + height + margin};
        picturePlace_ = {margin, margin + (height - picture.cy) / 2, margin + picture.cx,
                         margin + (height - picture.cy) / 2 + picture.cy};
        ::SetWindowPos(line, nullptr, textX, margin + (height - text.bottom) / 2, client.cx - margin - textX,
                       text.bottom, SWP_NOZORDER);
        SetClientSizeCentred(client);
    }
    // Done here because the overrides and picture_ still exist; in the base class's destructor
    // they would be gone.
    ~ProgressWindow() override { DestroyFrame(); }

    // On top, without taking the focus from the window that waits.
    void Show() {
        ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::UpdateWindow(Handle());
    }

private:
    // The window adds no buttons, and cancelling does nothing: the wait ends only when done
    // answers true.
    void Clicked(int) override {}
    void Cancelled() override {}
    std::wstring ClipboardText() const override { return text_; }

    LRESULT OtherMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_PAINT) {
            win32::unique_hdc_paint paint(hwnd);
            picture_.Draw(paint.get(), picturePlace_);
            return 0;
        }
        return DefaultMessage(hwnd, msg, wParam, lParam);
    }

    std::wstring text_;
    Glyph picture_;
    RECT picturePlace_{};
};

// The window is made before the guard, which needs its handle to spare it. They go in reverse
// order, so the other windows are enabled again before this one is destroyed and one of them can
// become active.
void WaitWithProgressWindow(const ProgressLook& look, const std::function<bool()>& done) {
    // Nothing to wait for means no window flashes up.
    if (done()) return;
    ProgressWindow window(look);
    ThreadWindowsDisabled modal(window.Handle());
    window.Show();
    // A WM_QUIT does not end the wait, whose caller needs what it waits for;
    // it is posted again afterwards.
    std::optional<int> quit;
    while (const auto q = RunMessageLoop({.finished = done, .preview = {}, .pollMs = kPollMs})) quit = q;
    // If several quits came, the last exit code counts. Posting inside the loop would make the
    // next RunMessageLoop return at once, over and over. A code of 0 is posted too, as the
    // optional is tested and not the number.
    if (quit) ::PostQuitMessage(*quit);
}

}  // namespace
}  // namespace box

void WaitWithPleaseWaitWindow(const Settings& settings, const std::function<bool()>& done) {
    box::WaitWithProgressWindow(
        {box::kPleaseWaitClass, box::SettingText(settings, "PlWaitTitle"), box::SettingText(settings, "PlWaitText"), L"CRIPLWAIT"},
        done);
}

void WaitWithSendProgressWindow(const Settings& settings, const std::function<bool()>& done) {
    box::WaitWithProgressWindow(
        {box::kSendProgressClass, box::SettingText(settings, "SendBoxTitle"), box::SettingText(settings, "PrepAttMsg"),
         L"CRISEND32"},
        done);
}

}  // namespace crashrep
