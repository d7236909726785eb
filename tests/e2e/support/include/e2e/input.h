// Real input through SendInput, as a user's mouse and keyboard would give it.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string_view>

namespace e2e {

POINT client_to_screen(HWND w, POINT client);
// The screen point at the centre of a window's client area.
POINT client_centre(HWND w);

// Moves the pointer there; true once the cursor is reported at that point.
bool move_pointer(POINT screen);
void left_click(POINT screen);
// A click at the middle of the window.
void click(HWND w);
// The two halves of a click, for looks that show only while the button is held.
void left_down(POINT screen);
void left_up(POINT screen);
// Two clicks at one place, well within the double-click time.
void left_double_click(POINT screen);

// Presses the keys in order and releases them in reverse, e.g. {VK_MENU, VK_F4}.
void press_keys(std::initializer_list<WORD> keys);

// Types the text as Unicode key strokes (KEYEVENTF_UNICODE), whatever the layout.
void type_text(std::wstring_view text);

// Makes `w` the foreground window; true once GetForegroundWindow agrees.
// Without a window manager (Xvfb) nothing else activates the window for the keyboard.
bool bring_to_front(HWND w);

// The window with the keyboard focus in that thread (of any process), or null.
HWND focus_of_thread(DWORD thread);

}  // namespace e2e
