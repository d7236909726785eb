// The short message box: the exception's message with "&OK", and "&Details",
// which opens the full box.
#include <algorithm>

#include "box_text.h"
#include "dialog_window.h"
#include "exception_box.h"
#include "runtime/program_file.h"

namespace crashrep {
namespace box {
namespace {

inline constexpr const wchar_t* kShortBoxClass = L"TCrashRepShortBox";
constexpr int kOk = 1, kDetails = 2;
constexpr int kMaxTextWidth = 360;

// A modal box whose result is details_: Run shows it and blocks in RunModal until Clicked stores
// the choice and calls EndModal.
class ShortBoxWindow final : public DialogWindow {
public:
    ShortBoxWindow(const BoxRequest& request, bool withDetails)
        : DialogWindow(request.settings.Boolean("UglyBtns")),
          message_(request.exceptionMessage),
          onShown_(request.onShown) {
        CreateFrame(kShortBoxClass, runtime::ProgramBaseName(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME);
        icon_ = ::LoadIconW(nullptr, IDI_HAND);
        text_ = AddText(message_);
        AddButton(kOk, SettingText(request.settings, "OkBtnTxt"), {}, true);
        if (withDetails) AddButton(kDetails, SettingText(request.settings, "DetailsBtnTxt"), {}, true);
        SetDefaultButton(kOk);
        // Comes last, since LayOut measures and places the text and buttons made above. The count
        // must match the buttons added.
        LayOut(withDetails ? 2 : 1);
    }
    // The frame goes while the members and overrides its messages may need still exist.
    ~ShortBoxWindow() override { DestroyFrame(); }

    // True when the user asked for the details.
    bool Run(bool beep) {
        ShowInFront(beep);
        // Called once the box is shown but before the modal loop starts, so a slow callback delays
        // the answer to the buttons.
        if (onShown_) onShown_();
        RunModal();
        return details_;
    }

private:
    // Like the system's message box: the icon left of the text, the buttons
    // centred below them.
    void LayOut(int buttons) {
        const BoxStyle& s = Style();
        const int margin = s.Margin(), icon = s.IconSize();
        // The text wraps at the scaled 360; the rectangle that comes back gives the size really
        // used.
        const RECT text = MeasureText(message_, s.Scale(kMaxTextWidth), DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        const int buttonWidth = WidestButton(), buttonHeight = s.ButtonHeight();
        // Two buttons 80 wide with a gap of 10 make a row of 170. In a client area 300 wide it
        // starts at (300 - 170) / 2 = 65, and the second button at 65 + 90 = 155.
        const int row = buttons * buttonWidth + (buttons - 1) * s.ButtonGap();
        const int top = std::max(icon, static_cast<int>(text.bottom));
        // The wider of the text line and the button row decides the width, so a short message
        // still leaves room for both buttons.
        const SIZE client{std::max<int>(margin + icon + margin + text.right + 2 * margin, margin + row + margin),
                          margin + top + 2 * margin + buttonHeight + margin};
        iconPlace_ = {margin, margin};
        // A text lower than the icon is centred beside it: 16 against 32 moves it down by 8. A
        // taller one starts level with the icon's top.
        const int textY = margin + std::max(0, (icon - static_cast<int>(text.bottom)) / 2);
        ::SetWindowPos(text_, nullptr, 2 * margin + icon, textY, text.right, text.bottom, SWP_NOZORDER);
        const int rowX = (client.cx - row) / 2, rowY = client.cy - margin - buttonHeight;
        for (int i = 0; i < buttons; ++i) {
            const int x = rowX + i * (buttonWidth + s.ButtonGap());
            PlaceButton(i == 0 ? kOk : kDetails, {x, rowY, x + buttonWidth, rowY + buttonHeight});
        }
        SetClientSizeCentred(client);
    }

    void Clicked(int id) override {
        details_ = id == kDetails;
        EndModal();
    }
    // Cancelling counts as OK, so it never opens the details.
    void Cancelled() override { Clicked(kOk); }
    std::wstring ClipboardText() const override { return message_; }

    LRESULT OtherMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_PAINT) {
            win32::unique_hdc_paint paint(hwnd);
            const int size = Style().IconSize();
            ::DrawIconEx(paint.get(), iconPlace_.x, iconPlace_.y, icon_, size, size, 0, nullptr, DI_NORMAL);
            // The paint object has validated the window by now or does so as it goes; passing
            // WM_PAINT on as well would paint twice.
            return 0;
        }
        return DefaultMessage(hwnd, msg, wParam, lParam);
    }

    std::wstring message_;
    std::function<void()> onShown_;
    HICON icon_ = nullptr;  // the system's shared icon
    HWND text_ = nullptr;
    POINT iconPlace_{};
    bool details_ = false;
};

}  // namespace
}  // namespace box

// The inner block destroys the short box before the full one opens, so the two are never up
// together.
BoxChoice RunShortBox(const BoxRequest& request, bool withDetails) {
    bool details = false;
    {
        box::ShortBoxWindow window(request, withDetails);
        details = window.Run(request.playSound);
    }
    if (details) {
        // The request is const, so a copy carries the change; the sound has had its turn with the
        // short box.
        BoxRequest again = request;
        again.playSound = false;
        return RunExceptionBox(again);
    }
    // OK gives the user no say in how to go on, so canContinue decides between Continue and Close.
    return request.canContinue ? BoxChoice::Continue : BoxChoice::Close;
}

}  // namespace crashrep
