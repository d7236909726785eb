// The full exception box in one of its two forms. The short form shows the
// icon, the text and the buttons; the detailed form, opened by "show bug
// report", drops that button, can be resized and shows the report in tabs.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "box_buttons.h"
#include "box_layout.h"
#include "dialog_window.h"
#include "exception_box.h"
#include "report_pages.h"

namespace crashrep::box {

enum class BoxOutcome { Continue, Restart, Close, ShowDetails };

// Found from outside by this class name: the tests look for it.
inline constexpr const wchar_t* kExceptionBoxClass = L"TCrashRepBox";

class ExceptionBoxWindow final : public DialogWindow {
public:
    ExceptionBoxWindow(const BoxRequest& request, bool detailed);
    ~ExceptionBoxWindow() override;

    BoxOutcome Run(bool beep);

private:
    void Clicked(int id) override;
    void Cancelled() override;
    std::wstring ClipboardText() const override;
    std::vector<HWND> MoreTabStops() const override;
    bool PreviewKey(const MSG& m) override;
    LRESULT OtherMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

    BoxLayout LayOut(SIZE client) const;
    void PlaceParts();
    void Refresh();
    void Choose(BoxOutcome outcome);

    const BoxRequest& request_;
    const bool detailed_;
    Glyph icon_;
    HWND text_ = nullptr;  // a child of the box, which owns it
    std::vector<BoxButton> applicationButtons_, reportButtons_;
    int buttonWidth_ = 0;
    RECT iconPlace_{};
    SIZE smallestClient_{};
    std::unique_ptr<ReportPages> pages_;
    std::optional<BoxOutcome> outcome_;
    bool reportActionRunning_ = false;
};

}  // namespace crashrep::box
