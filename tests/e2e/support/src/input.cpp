/*
 * Builds INPUT records and injects them with SendInput, so they pass through the system's input
 * stream rather than being posted to one window. Mouse targets are screen pixels. Clicks and
 * left_down first move the pointer and wait for the cursor to arrive, and every button event
 * carries its position again. The events of one gesture go in a single SendInput call, so no other
 * input can come between them.
 */
#include "e2e/input.h"

#include <vector>

#include "e2e/wait.h"

namespace e2e {
namespace {

// Absolute mouse coordinates run 0..65535 over the primary screen; rounding up
// makes the system's mapping back land on the intended pixel.
INPUT mouse_at(POINT p, DWORD flags) {
    const LONG w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    // On a screen 1920 wide, x = 100 gives 3414, which maps back to 100.02 and so to pixel 100;
    // rounding down would give 3413, which maps to 99.99 and lands on pixel 99.
    in.mi.dx = static_cast<LONG>((static_cast<long long>(p.x) * 65536 + w - 1) / w);
    in.mi.dy = static_cast<LONG>((static_cast<long long>(p.y) * 65536 + h - 1) / h);
    in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    return in;
}

void send(std::vector<INPUT> inputs) {
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT key(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

}  // namespace

POINT client_to_screen(HWND w, POINT client) {
    ::ClientToScreen(w, &client);
    return client;
}

POINT client_centre(HWND w) {
    RECT r{};
    ::GetClientRect(w, &r);
    return client_to_screen(w, {(r.right - r.left) / 2, (r.bottom - r.top) / 2});
}

bool move_pointer(POINT screen) {
    send({mouse_at(screen, 0)});
    return wait_until([&] {
        POINT now{};
        ::GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    }, 2s, 5ms);
}

void left_click(POINT screen) {
    move_pointer(screen);
    send({mouse_at(screen, MOUSEEVENTF_LEFTDOWN), mouse_at(screen, MOUSEEVENTF_LEFTUP)});
}

void click(HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    left_click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void left_down(POINT screen) {
    move_pointer(screen);
    send({mouse_at(screen, MOUSEEVENTF_LEFTDOWN)});
}

void left_up(POINT screen) { send({mouse_at(screen, MOUSEEVENTF_LEFTUP)}); }

void left_double_click(POINT screen) {
    move_pointer(screen);
    send({mouse_at(screen, MOUSEEVENTF_LEFTDOWN), mouse_at(screen, MOUSEEVENTF_LEFTUP),
          mouse_at(screen, MOUSEEVENTF_LEFTDOWN), mouse_at(screen, MOUSEEVENTF_LEFTUP)});
}

void press_keys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD k : keys) inputs.push_back(key(k, false));
    // For {VK_MENU, VK_F4}, Alt is still held while F4 goes down and up, as a shortcut needs.
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) inputs.push_back(key(*it, true));
    send(inputs);
}

void type_text(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t ch : text)
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            // Each UTF-16 unit gets its own press and release, so a surrogate pair takes four
            // events. wVk stays 0, as KEYEVENTF_UNICODE requires.
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = ch;
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(in);
        }
    send(inputs);
}

bool bring_to_front(HWND w) {
    return wait_until([&] {
        // Windows may refuse the request or carry it out late, so it is repeated on each poll
        // until the window is in front.
        if (::GetForegroundWindow() == w) return true;
        ::SetForegroundWindow(w);
        return ::GetForegroundWindow() == w;
    }, 3s, 20ms);
}

HWND focus_of_thread(DWORD thread) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless cbSize is set beforehand.
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

}  // namespace e2e
