/*
 * Moves pictures between memory and image files through WIC. In memory a pixel is one 32-bit value
 * with blue in its lowest byte, and rows run from the top without padding. Writing sets up stream,
 * encoder and frame, then hands over the rows in the pixel format the encoder agreed to; reading
 * decodes the first frame and converts it to the memory format. A WIC failure at any step ends the
 * work with false or nothing.
 */
#include "bitmap_file.h"

#include <windows.h>
#include <wincodec.h>

#include <cstring>
#include <vector>

namespace crashrep {

namespace {

// COM for the scope, in whatever mode the thread already has.
class ComScope {
public:
    // On a thread already in the multithreaded mode this fails with RPC_E_CHANGED_MODE; the result
    // is only kept for the destructor, since COM is usable there anyway.
    ComScope() : hr_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        // S_FALSE, given when the thread was already initialised in this mode, counts as success
        // and needs its matching call as well.
        if (SUCCEEDED(hr_)) ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT hr_;
};

// Owns one COM reference and releases it at the end of the scope. It cannot be copied, because two
// owners of one reference would release it twice.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (p_) p_->Release();
    }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    // For out-parameters: the old reference is released first, as the callee simply overwrites the
    // pointer.
    T** put() {
        if (p_) p_->Release();
        p_ = nullptr;
        return &p_;
    }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

bool MakeFactory(ComPtr<IWICImagingFactory>& factory) {
    return SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IWICImagingFactory, reinterpret_cast<void**>(factory.put())));
}

// The picture's rows as 24-bit BGR, each padded to four bytes.
std::vector<BYTE> Rows24(const Picture& p, UINT& stride) {
    // Rounds up to a multiple of four: a width of 5 needs 15 bytes, and 18 with its low two bits
    // cleared is 16; a width of 4 stays at 12.
    stride = (static_cast<UINT>(p.width) * 3 + 3) & ~3u;
    // The vector starts zeroed, so the padding bytes that the loop skips are zero in the file.
    std::vector<BYTE> rows(static_cast<std::size_t>(stride) * p.height);
    for (int y = 0; y < p.height; ++y) {
        BYTE* out = rows.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < p.width; ++x) {
            // The lowest byte goes out first and the top one is dropped: 0x00112233 becomes 33 22
            // 11.
            const std::uint32_t px = p.pixels[static_cast<std::size_t>(y) * p.width + x];
            *out++ = static_cast<BYTE>(px);
            *out++ = static_cast<BYTE>(px >> 8);
            *out++ = static_cast<BYTE>(px >> 16);
        }
    }
    return rows;
}

}  // namespace

bool WriteBitmapFile(const Picture& picture, const std::wstring& path) {
    // The row code indexes by width and height, so a shorter pixel vector would be read past its
    // end.
    if (picture.Empty() || picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return false;
    // Declared before the pointers so that it is destroyed after them: they must be released while
    // COM is still initialised.
    const ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    // The chain stops at the first failure, so no step uses a pointer that an earlier one failed
    // to fill.
    if (!MakeFactory(factory) || FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatBmp, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height))))
        return false;
    // In and out: SetPixelFormat replaces it with the format the encoder will really take, which
    // decides the branch below.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format))) return false;
    // Stays a failure when the encoder settles on a format that neither branch serves.
    HRESULT written = E_FAIL;
    if (IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        UINT stride = 0;
        std::vector<BYTE> rows = Rows24(picture, stride);
        written = frame->WritePixels(static_cast<UINT>(picture.height), stride, static_cast<UINT>(rows.size()),
                                     rows.data());
    } else if (IsEqualGUID(format, GUID_WICPixelFormat32bppBGR)) {
        // A copy, because WritePixels takes a pointer to non-const bytes; four-byte pixels need no
        // row padding.
        std::vector<std::uint32_t> rows = picture.pixels;
        written = frame->WritePixels(static_cast<UINT>(picture.height), static_cast<UINT>(picture.width) * 4,
                                     static_cast<UINT>(rows.size() * 4), reinterpret_cast<BYTE*>(rows.data()));
    }
    // The frame has to be committed before the encoder, and the file is complete only after both.
    return SUCCEEDED(written) && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

std::optional<Picture> ReadPictureFile(const std::wstring& path) {
    const ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICBitmapSource> converted;
    if (!MakeFactory(factory) ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnLoad,
                                                  decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) ||
        FAILED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.get(), converted.put())))
        return std::nullopt;
    UINT width = 0, height = 0;
    // Checked before the pixel vector is sized, so a file claiming a side above 32768 causes no
    // allocation.
    if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0 || width > 32768 || height > 32768)
        return std::nullopt;
    Picture p;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    p.pixels.resize(static_cast<std::size_t>(width) * height);
    if (FAILED(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(p.pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(p.pixels.data()))))
        return std::nullopt;
    // The fourth byte has no defined content in this format; clearing it makes equal colours equal
    // values.
    for (std::uint32_t& px : p.pixels) px &= 0x00FFFFFF;
    return p;
}

}  // namespace crashrep
