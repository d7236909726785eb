// HandleScreenshotForm: the report's screenshot on the page, a click that
// opens a temporary copy in the user's image editor, the edited picture read
// back on the page's tick, and the attach check handed back on close.
#pragma once
#include <windows.h>

#include <string>

#include "assistant.h"
#include "crashrep/page_model.h"
#include "win32/handles.h"

namespace crashrep {

inline constexpr wchar_t kScreenshotFileName[] = L"screenShot.bmp";

class ScreenshotFormHandler : public PageHandler {
public:
    ScreenshotFormHandler(const ScreenshotAccess& screenshot, const BitmapFiles& bitmaps);

    void PageCreated(PageModel& page) override;
    void ControlEvent(PageModel& page, const PageControl* control) override;
    void PageClosed(PageModel& page, int result) override;

private:
    bool Handled() const { return static_cast<bool>(screenshot_.get); }
    bool WriteOut();
    void OpenEditor();
    void ReadBack(PageModel& page);

    const ScreenshotAccess& screenshot_;
    BitmapFiles bitmaps_;
    std::wstring file_;   // set once the picture was written out on this page
    WORD dosDate_ = 0, dosTime_ = 0;  // the file's last write as noted
    win32::unique_handle_t editor_;
};

}  // namespace crashrep
