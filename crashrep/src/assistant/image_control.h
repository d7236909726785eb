// The page's image control: a picture scaled down into its box with its
// proportions kept, a thin border line, and, when clickable, a frame, the
// hand cursor while the page is enabled, and a click from a press and a
// release of the left button on it, told to the page as WM_COMMAND with
// STN_CLICKED, as a static control would.
#pragma once
#include <windows.h>

#include "crashrep/page_description.h"
#include "crashrep/page_layout.h"
#include "crashrep/picture.h"
#include "win32/window.h"

namespace crashrep {

inline constexpr wchar_t kImageWindowClass[] = L"TarnwickAssistantImage";

class ImageControl : public win32::WindowTarget {
public:
    // A child of `page` at `place` (the frame included), with its id.
    ImageControl(HWND page, int id, const PageRect& place, const PageControl& control);
    ImageControl(const ImageControl&) = delete;
    ImageControl& operator=(const ImageControl&) = delete;
    ~ImageControl() override;

    HWND Window() const { return hwnd_; }
    void SetPicture(const Picture* picture);

protected:
    void Attached(HWND hwnd) override { hwnd_ = hwnd; }
    void Detached(HWND) override { hwnd_ = nullptr; }
    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void MessageFailed(std::exception_ptr e) noexcept override;

private:
    void Paint(HDC dc, const RECT& client) const;
    int Frame() const;

    HWND hwnd_ = nullptr;
    bool clickable_;
    bool border_;
    Picture picture_;
    bool pressed_ = false;
};

// Draws `picture` scaled down into `box` (proportions kept, centred), with a
// filter that keeps fine lines readable.
void DrawPictureInto(HDC dc, const Picture& picture, const RECT& box);

}  // namespace crashrep
