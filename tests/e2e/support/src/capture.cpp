/*
 * Copies pixels from the screen into top-down 32-bit images, and moves such images to and from PNG
 * files through GDI+. The window captures work out a screen rectangle and pass it to
 * capture_screen, so whatever covers the window on the screen is captured too. The settled
 * captures repeat one of these until the picture stops changing. An empty image is the failure
 * answer, so callers test pixels.empty() before they read pixels.
 */
#include "e2e/capture.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "e2e/wait.h"
#include "win32/handles.h"

namespace e2e {

// MapWindowPoints takes the RECT as two POINTs, hence the count of 2; a null target window means
// screen coordinates.
RECT client_screen_rect(HWND w) {
    RECT r{};
    ::GetClientRect(w, &r);
    ::MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

image capture_screen(const RECT& area) {
    image out;
    out.width = area.right - area.left;
    out.height = area.bottom - area.top;
    // An empty or inverted area ends here, before its sizes reach the DIB header or the size_t
    // product below.
    if (out.width <= 0 || out.height <= 0) return {};

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = out.width;
    bi.bmiHeader.biHeight = -out.height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;

    win32::unique_window_dc screen(nullptr);
    win32::unique_hdc memory(::CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    win32::unique_hbitmap dib(::CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !dib || !bits) return {};
    {
        // GDI may batch the blit, so GdiFlush has to run before the DIB's memory is read directly
        // through bits.
        win32::select_object keep(memory.get(), dib.get());
        ::BitBlt(memory.get(), 0, 0, out.width, out.height, screen.get(), area.left, area.top, SRCCOPY);
        ::GdiFlush();
    }
    // Rows of 32-bit pixels need no padding, so the DIB is one block of width * height pixels and
    // a single memcpy takes it whole.
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    std::memcpy(out.pixels.data(), bits, out.pixels.size() * sizeof(std::uint32_t));
    // BI_RGB leaves the top byte undefined. Clearing it makes equal colours compare equal, both
    // between captures and against 0x00RRGGBB constants.
    for (auto& p : out.pixels) p &= 0x00FFFFFF;
    return out;
}

image capture_client(HWND w) { return capture_screen(client_screen_rect(w)); }

image capture_window(HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    return capture_screen(r);
}

image capture_client_part(HWND w, const RECT& part) {
    RECT r = part;
    ::MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return capture_screen(r);
}

namespace {

// Each capture is compared with the last one that differed, and a difference restarts the quiet
// period. A picture that last changes 100 ms in is therefore accepted at about 350 ms.
template <typename Capture>
image settled(Capture capture, std::chrono::milliseconds timeout) {
    // Settled: unchanged for longer than a whole fade (five 30 ms steps), so a
    // frame that merely lasts until the next fade step does not count.
    constexpr auto quiet = std::chrono::milliseconds(250);
    image last = capture();
    auto unchangedSince = std::chrono::steady_clock::now();
    const bool done = wait_until(
        [&] {
            image now = capture();
            // An empty capture counts as a change, so a window without any area never settles,
            // although two empty images would compare equal.
            if (now.pixels.empty() || now != last) {
                last = std::move(now);
                unchangedSince = std::chrono::steady_clock::now();
                return false;
            }
            return std::chrono::steady_clock::now() - unchangedSince >= quiet;
        },
        timeout, 20ms);
    return done ? last : image{};
}

}  // namespace

image capture_settled(HWND w, std::chrono::milliseconds timeout) {
    return settled([w] { return capture_window(w); }, timeout);
}

image capture_client_settled(HWND w, std::chrono::milliseconds timeout) {
    return settled([w] { return capture_client(w); }, timeout);
}

// The right and bottom edges are exclusive, as usual for a RECT. For a 100 pixel wide image, a
// part from -4 to 120 gives columns 0 to 99. The result's origin is the clipped corner, so an
// offset that counts from the requested left edge is then 4 too large.
image crop(const image& from, const RECT& part) {
    const LONG left = std::max(part.left, 0L), top = std::max(part.top, 0L);
    const LONG right = std::min(part.right, static_cast<LONG>(from.width));
    const LONG bottom = std::min(part.bottom, static_cast<LONG>(from.height));
    if (right <= left || bottom <= top) return {};
    image out{static_cast<int>(right - left), static_cast<int>(bottom - top), {}};
    out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
    for (LONG y = top; y < bottom; ++y) {
        const auto row = from.pixels.begin() + static_cast<std::ptrdiff_t>(y) * from.width;
        out.pixels.insert(out.pixels.end(), row + left, row + right);
    }
    return out;
}

namespace {

// Holds GDI+ open for one save or load. It must be declared before any Bitmap, so that the bitmap
// is destroyed first and shutdown comes last.
struct gdiplus_session {
    ULONG_PTR token = 0;
    bool ok = false;
    gdiplus_session() {
        Gdiplus::GdiplusStartupInput in;
        ok = Gdiplus::GdiplusStartup(&token, &in, nullptr) == Gdiplus::Ok;
    }
    ~gdiplus_session() {
        if (ok) Gdiplus::GdiplusShutdown(token);
    }
    gdiplus_session(const gdiplus_session&) = delete;
    gdiplus_session& operator=(const gdiplus_session&) = delete;
};

bool png_encoder(CLSID& clsid) {
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
    // The buffer is sized by the reported bytes, not by count, because the strings that the codec
    // records point to lie in the same block.
    auto buffer = std::make_unique<unsigned char[]>(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.get());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

bool save_screenshot(HWND w, const std::wstring& folder, const std::wstring& name) {
    // The error_code overload does not throw; a folder that could not be made shows up as a failed
    // save instead.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(folder), ignored);
    const image shot = capture_settled(w);
    return !shot.pixels.empty() && save_png(shot, folder + L"\\" + name);
}

bool save_png(const image& picture, const std::wstring& path) {
    if (picture.pixels.empty()) return false;
    gdiplus_session gdip;
    CLSID png{};
    if (!gdip.ok || !png_encoder(png)) return false;
    // GDI+ reads the pixels in place; the copy keeps the image const.
    std::vector<std::uint32_t> rows = picture.pixels;
    // The bitmap uses the memory of rows, so rows must outlive it. The positive stride means
    // top-down rows, and the 32bppRGB format ignores the top byte.
    Gdiplus::Bitmap bitmap(picture.width, picture.height, picture.width * 4, PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(rows.data()));
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

image load_png(const std::wstring& path) {
    gdiplus_session gdip;
    if (!gdip.ok) return {};
    Gdiplus::Bitmap bitmap(path.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return {};
    image out{static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight()), {}};
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // With ImageLockModeUserInputBuf, GDI+ takes Scan0 and Stride from this structure, so the
    // vector must already have its full size.
    Gdiplus::BitmapData data{};
    data.Width = out.width;
    data.Height = out.height;
    data.Stride = out.width * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = out.pixels.data();
    Gdiplus::Rect all(0, 0, out.width, out.height);
    // The caller's buffer receives the rows: top-down, unpremultiplied ARGB.
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                        &data) != Gdiplus::Ok)
        return {};
    bitmap.UnlockBits(&data);
    return out;
}

}  // namespace e2e
