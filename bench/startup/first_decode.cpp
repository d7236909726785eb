/*
 * Times one PNG decode by GDI+, from making the memory stream to a bitmap that reports a width;
 * reading the file and starting GDI+ stay outside the figure. It is the process's first decode
 * only if nothing decoded earlier. A missing or empty file, a failed start or a failed decode
 * gives no value.
 */
#include "first_decode.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

std::optional<double> first_png_decode_ms(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return std::nullopt;

    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return std::nullopt;
    std::optional<double> ms;
    {
        const auto start = std::chrono::steady_clock::now();
        IStream* stream = ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        if (stream) {
            {
                // The inner block destroys the bitmap before its stream is released and before
                // GDI+ shuts down.
                Gdiplus::Bitmap bitmap(stream);
                if (bitmap.GetLastStatus() == Gdiplus::Ok && bitmap.GetWidth() > 0)
                    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
            stream->Release();
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return ms;
}
