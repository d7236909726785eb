/*
 * Renders into memory and turns pixels into PNG bytes. Canvas selects a DIB into a DC, so GDI
 * draws into the same memory that Pixel and EncodePng read through bits_. EncodePng and MakePng
 * each wrap their pixels in a GDI+ bitmap and finish in SavePng, which looks up the encoder and
 * saves to a memory stream. GDI+ must be running for both.
 */
#include "render.h"

#include <objidl.h>
#include <gdiplus.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "glow/dib.h"

namespace glow::test {
namespace {

struct ComRelease {
    void operator()(IUnknown* p) const noexcept { p->Release(); }
};

// Leaves clsid untouched when it returns false.
bool PngEncoder(CLSID& clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    // Sized in bytes, not entries: GDI+ puts the strings that MimeType and the like point to in
    // the same block, so the entries are valid only while buffer lives.
    std::vector<std::uint8_t> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i)
        if (std::wstring_view(codecs[i].MimeType) == L"image/png") return clsid = codecs[i].Clsid, true;
    return false;
}

std::vector<std::uint8_t> SavePng(Gdiplus::Bitmap& bitmap) {
    CLSID clsid;
    if (!PngEncoder(clsid)) return {};
    IStream* raw = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &raw))) return {};
    // TRUE above ties the memory block to the stream: the last Release frees it, so the bytes are
    // copied out first.
    const std::unique_ptr<IStream, ComRelease> stream(raw);
    if (bitmap.Save(stream.get(), &clsid, nullptr) != Gdiplus::Ok) return {};
    HGLOBAL memory = nullptr;
    if (FAILED(::GetHGlobalFromStream(stream.get(), &memory))) return {};
    // The length comes from the stream, since a global block can be larger than what was written
    // to it.
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    const auto* p = static_cast<const std::uint8_t*>(::GlobalLock(memory));
    std::vector<std::uint8_t> bytes(p, p + stat.cbSize.QuadPart);
    ::GlobalUnlock(memory);
    return bytes;
}

}  // namespace

Canvas::Canvas(int w, int h) : w_(w), h_(h), dc_(::CreateCompatibleDC(nullptr)) {
    const BITMAPINFO bi = TopDownDib32(w, h);
    void* bits = nullptr;
    bitmap_.reset(::CreateDIBSection(dc_.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<std::uint32_t*>(bits);
    old_ = ::SelectObject(dc_.get(), bitmap_.get());
    // Not white, so an unpainted pixel shows.
    for (int i = 0; i < w * h; ++i) bits_[i] = 0x00FF00FF;
}

// A bitmap still selected into a DC cannot be deleted, so the old one goes back before the members
// are destroyed, bitmap_ ahead of dc_.
Canvas::~Canvas() { ::SelectObject(dc_.get(), old_); }

// GDI may batch drawing calls, hence the flush before memory is read. 0x00FF8000 gives red 255,
// green 128, blue 0. The coordinates are not checked.
TColor Canvas::Pixel(int x, int y) const {
    ::GdiFlush();
    const std::uint32_t bgra = bits_[y * w_ + x];
    return Rgb(static_cast<std::uint8_t>(bgra >> 16), static_cast<std::uint8_t>(bgra >> 8),
               static_cast<std::uint8_t>(bgra));
}

std::vector<std::uint8_t> Canvas::EncodePng() const {
    ::GdiFlush();
    // Borrows bits_ without copying. The RGB format ignores the fourth byte, so whatever GDI
    // leaves there cannot make the picture transparent.
    Gdiplus::Bitmap bitmap(w_, h_, w_ * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(bits_));
    return SavePng(bitmap);
}

std::vector<std::uint8_t> MakePng(int w, int h, const std::function<std::uint32_t(int, int)>& argb, float dpi) {
    Gdiplus::Bitmap bitmap(w, h, PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(argb(x, y)));
    bitmap.SetResolution(dpi, dpi);
    return SavePng(bitmap);
}

std::vector<std::uint8_t> MakeTestKeycap() {
    return MakePng(65, 43, [](int x, int y) -> std::uint32_t {
        // 64 and 42 are the last column and row of 65 x 43.
        const bool corner = (x == 0 || x == 64) && (y == 0 || y == 42);
        if (corner) return 0x00000000u;
        return x == 32 && y == 21 ? 0x80FF0000u : 0xFF646464u;  // one half-transparent red pixel
    }, 300);
}

TGlowPicture MakeTestKeycapPicture() {
    TGlowPicture picture;
    picture.SetData(MakeTestKeycap());
    return picture;
}

bool WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> ReadFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    // A file that cannot be opened reads as empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CaptionSpec ButtonCaption(std::wstring_view text) {
    CaptionSpec spec;
    spec.text = text;
    // Negative means character height, not cell height.
    spec.font.lfHeight = -16;
    spec.font.lfWeight = FW_NORMAL;
    spec.font.lfCharSet = DEFAULT_CHARSET;
    wcscpy(spec.font.lfFaceName, L"Tahoma");
    spec.color = clWindowText;
    spec.systemFace = true;
    return spec;
}

}  // namespace glow::test
