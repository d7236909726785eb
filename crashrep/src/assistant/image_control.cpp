/*
 * Shows a picture in a child window and reports clicks on it to the parent. SetPicture stores a
 * copy and requests a repaint; Paint then works inwards from the panel colour through frame and
 * border to the picture in the space left. A press is remembered in pressed_ until the button is
 * released or the mouse capture is lost.
 */
#include "image_control.h"

#include <algorithm>

#include "page_look.h"
#include "win32/handles.h"

namespace crashrep {

ImageControl::ImageControl(HWND page, int id, const PageRect& place, const PageControl& control)
    : clickable_(control.clickable), border_(control.border) {
    win32::EnsureWindowClass({kImageWindowClass, 0, nullptr, ::LoadCursorW(nullptr, IDC_ARROW)});
    win32::WindowParams p{kImageWindowClass};
    p.style = WS_CHILD | WS_VISIBLE | (control.enabled ? 0 : WS_DISABLED);
    p.x = place.left;
    p.y = place.top;
    p.width = place.Width();
    p.height = place.Height();
    p.parent = page;
    // For a child window the menu parameter carries the control id, which GetDlgCtrlID returns
    // when a click is reported.
    p.menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    win32::CreateTargetWindow(*this, p);
}

ImageControl::~ImageControl() {
    if (hwnd_) ::DestroyWindow(hwnd_);
}

void ImageControl::SetPicture(const Picture* picture) {
    // Null leaves an empty picture, for which only panel, frame and border are painted.
    picture_ = picture ? *picture : Picture{};
    if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

int ImageControl::Frame() const { return clickable_ ? PageLook::kClickableFrame : 0; }

// Windows asks for SetBrushOrgEx after HALFTONE is set, or brushes may be misaligned. The stretch
// mode is not put back, so the caller's device context keeps it.
void DrawPictureInto(HDC dc, const Picture& picture, const RECT& box) {
    if (picture.Empty()) return;
    const PageSize shown = FitWithin({picture.width, picture.height},
                                     {static_cast<int>(box.right - box.left), static_cast<int>(box.bottom - box.top)});
    // Half of the unused space goes to each side: a picture shown 150 wide in a box of 200 starts
    // 25 from its left edge.
    const int x = box.left + (box.right - box.left - shown.width) / 2;
    const int y = box.top + (box.bottom - box.top - shown.height) / 2;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel the rows need no padding, so the pixel vector can be passed as it is.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetStretchBltMode(dc, HALFTONE);
    ::SetBrushOrgEx(dc, 0, 0, nullptr);
    ::StretchDIBits(dc, x, y, shown.width, shown.height, 0, 0, picture.width, picture.height, picture.pixels.data(),
                    &info, DIB_RGB_COLORS, SRCCOPY);
}

void ImageControl::Paint(HDC dc, const RECT& client) const {
    const win32::unique_hbrush panel(::CreateSolidBrush(look::kPanel));
    ::FillRect(dc, &client, panel.get());
    RECT r = client;
    if (clickable_) {
        const win32::unique_hbrush frame(::CreateSolidBrush(look::kImageFrame));
        ::FrameRect(dc, &r, frame.get());
        ::InflateRect(&r, -Frame(), -Frame());
    }
    if (border_) {
        ::FrameRect(dc, &r, ::GetSysColorBrush(COLOR_WINDOWTEXT));
        ::InflateRect(&r, -1, -1);
    }
    DrawPictureInto(dc, picture_, r);
}

LRESULT ImageControl::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Claims the background as erased, since Paint fills the whole client area itself; erasing
    // first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        const win32::unique_hdc_paint paint(hwnd);
        RECT client{};
        ::GetClientRect(hwnd, &client);
        Paint(paint.get(), client);
        return 0;
    }
    case WM_SETCURSOR:
        // While the top-level window is disabled, as under a modal window, the default handling
        // chooses the cursor.
        if (clickable_ && ::IsWindowEnabled(::GetAncestor(hwnd, GA_ROOT)) && LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        if (clickable_) {
            // The capture brings the release here even when the pointer has left the control, so a
            // press cannot stay pending.
            pressed_ = true;
            ::SetCapture(hwnd);
        }
        return 0;
    case WM_LBUTTONUP:
        if (pressed_) {
            pressed_ = false;
            ::ReleaseCapture();
            RECT client{};
            ::GetClientRect(hwnd, &client);
            // Under capture the pointer may be left of or above the control; the signed cast turns
            // 65531 back into -5.
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (::PtInRect(&client, at))
                ::SendMessageW(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), STN_CLICKED),
                               reinterpret_cast<LPARAM>(hwnd));
        }
        return 0;
    // Also reached through WM_CANCELMODE, which Arrival sends to the capturing window: the default
    // handling releases the capture, and the pending click is dropped.
    case WM_CAPTURECHANGED: pressed_ = false; return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

void ImageControl::MessageFailed(std::exception_ptr) noexcept {
    // Painting is all this control does itself; a failed paint leaves the box as it was.
}

}  // namespace crashrep
