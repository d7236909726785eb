// The screenshot taken when an exception arrives: the screen where our windows
// are, white wherever they do not show, with the mouse cursor on top.
#include <cstring>

#include "own_windows.h"
#include "screenshot.h"

namespace crashrep {
namespace {

// The cursor as the user sees it, drawn at its hot spot; `origin` is the screen
// point of the DC's (0, 0).
void DrawCursor(HDC dc, POINT origin) {
    CURSORINFO cursor{};
    cursor.cbSize = sizeof cursor;
    if (!::GetCursorInfo(&cursor) || !(cursor.flags & CURSOR_SHOWING) || !cursor.hCursor) return;
    ICONINFO info{};
    if (!::GetIconInfo(cursor.hCursor, &info)) return;
    // GetIconInfo hands out copies of the cursor's bitmaps.
    const win32::unique_hbitmap mask(info.hbmMask), colour(info.hbmColor);
    ::DrawIconEx(dc, cursor.ptScreenPos.x - static_cast<int>(info.xHotspot) - origin.x,
                 cursor.ptScreenPos.y - static_cast<int>(info.yHotspot) - origin.y, cursor.hCursor, 0, 0, 0,
                 nullptr, DI_NORMAL);
}

}  // namespace

std::optional<Screenshot> TakeProcessScreenshot(DWORD excludedThreadId) {
    std::optional<OwnWindowsView> view = FindOwnWindows(excludedThreadId);
    if (!view) return std::nullopt;
    const RECT& area = view->bounds;
    Screenshot shot{area.right - area.left, area.bottom - area.top, {}};

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = shot.width;
    format.bmiHeader.biHeight = -shot.height;  // top-down, as the screenshot keeps its rows
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;

    const win32::unique_window_dc screen(nullptr);
    const win32::unique_hdc memory(::CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    const win32::unique_hbitmap dib(::CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen.get() || !memory || !dib || !bits) return std::nullopt;
    {
        const win32::select_object into(memory.get(), dib.get());
        // CAPTUREBLT: layered windows of ours are in the picture too.
        if (!::BitBlt(memory.get(), 0, 0, shot.width, shot.height, screen.get(), area.left, area.top,
                      SRCCOPY | CAPTUREBLT))
            return std::nullopt;
        const unique_hrgn hidden(::CreateRectRgnIndirect(&area));
        ::CombineRgn(hidden.get(), hidden.get(), view->shown.get(), RGN_DIFF);
        ::OffsetRgn(hidden.get(), -area.left, -area.top);
        ::FillRgn(memory.get(), hidden.get(), static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        DrawCursor(memory.get(), {area.left, area.top});
        ::GdiFlush();
    }
    shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
    std::memcpy(shot.pixels.data(), bits, shot.pixels.size() * sizeof(std::uint32_t));
    for (auto& p : shot.pixels) p &= 0x00FFFFFF;
    return shot;
}

}  // namespace crashrep
