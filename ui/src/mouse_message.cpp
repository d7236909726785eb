/*
 * Sorts mouse messages by button and by press, release or double click.
 */
#include "ui/mouse_message.h"

namespace ui {

std::optional<MouseButton> ButtonOf(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: return MouseButton::Left;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP: return MouseButton::Right;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP: return MouseButton::Middle;
    // No button, as for WM_MOUSEMOVE; RouteMouse takes this to mean a move.
    default: return std::nullopt;
    }
}

bool IsDoubleClick(UINT msg) { return msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK; }

// A window class with CS_DBLCLKS gets the second press as a DBLCLK message in place of DOWN, so it
// must count as a press.
bool IsButtonPress(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || IsDoubleClick(msg);
}

bool IsButtonRelease(UINT msg) { return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP; }

}  // namespace ui
