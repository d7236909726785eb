// Screen captures of a window, for the screenshots and for seeing paints from outside.
#pragma once
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // top-down rows, 0x00RRGGBB (a loaded PNG keeps its alpha on top)

    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const image&) const = default;
};

// The client area of `w` in screen coordinates.
RECT client_screen_rect(HWND w);

// What the screen shows in `area` (screen coordinates), copied with BitBlt.
image capture_screen(const RECT& area);
image capture_client(HWND w);
// The whole window: frame, title bar, menu bar and client area.
image capture_window(HWND w);
// A part of the client area, in client coordinates.
image capture_client_part(HWND w, const RECT& client_part);

// Captures the window until it has stayed the same for longer than a fade (fades and
// late paints have ended); returns that capture, or an empty image when it never settled.
image capture_settled(HWND w, std::chrono::milliseconds timeout = std::chrono::seconds(5));
// The same for the client area alone.
image capture_client_settled(HWND w, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The part of `from` inside `part` (clipped to the image).
image crop(const image& from, const RECT& part);

// The settled window (capture_settled) as the PNG file `name` in `folder`, made when
// missing; false when the window never settled or the file was refused.
bool save_screenshot(HWND w, const std::wstring& folder, const std::wstring& name);

// Writes a PNG file through GDI+; false when GDI+ refuses.
bool save_png(const image& picture, const std::wstring& path);
// Reads a PNG file through GDI+ as 0xAARRGGBB pixels; empty when it cannot.
image load_png(const std::wstring& path);

}  // namespace e2e
