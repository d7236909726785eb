/*
 * Decodes an image held in memory through the Windows Imaging Component into 32-bit pixels, and
 * also reports how the image was stored: the frame's own pixel format and the size of its palette.
 * The objects form one chain, from factory to stream, decoder, frame and converted source, and a
 * failure in the chain gives nullopt instead of a partial picture.
 */
#include "e2e/png_reader.h"

#include "win32/com.h"

namespace e2e {

std::optional<decoded_png> decode_png(std::string_view bytes) {
    // Declared before the COM pointers, so it is destroyed after they have released their objects.
    const win32::ComForCall apartment;
    win32::com_ptr<IWICImagingFactory> factory;
    win32::com_ptr<IWICStream> stream;
    win32::com_ptr<IWICBitmapDecoder> decoder;
    win32::com_ptr<IWICBitmapFrameDecode> frame;
    win32::com_ptr<IWICPalette> palette;
    win32::com_ptr<IWICBitmapSource> rgb;
    decoded_png png;
    UINT width = 0, height = 0;
    // The || chain stops at the first failure, so no later call uses a pointer that was not
    // filled. The stream reads the caller's bytes in place, without a copy, so they must stay
    // alive until the pixels are copied.
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.put()))) ||
        FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            static_cast<DWORD>(bytes.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetPixelFormat(&png.format)) ||
        FAILED(frame->GetSize(&width, &height)) || FAILED(factory->CreatePalette(palette.put())) ||
        FAILED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.get(), rgb.put())))
        return std::nullopt;
    // A frame without a palette makes CopyPalette fail; that is not an error here, and the colour
    // count keeps its initial value.
    if (SUCCEEDED(frame->CopyPalette(palette.get()))) palette->GetColorCount(&png.palette_colours);
    png.picture.width = static_cast<int>(width);
    png.picture.height = static_cast<int>(height);
    png.picture.pixels.resize(static_cast<std::size_t>(width) * height);
    // Rows are packed at four bytes a pixel: a 3 by 2 picture has 12 bytes a row and 24 in all,
    // which is exactly the vector's size.
    if (FAILED(rgb->CopyPixels(nullptr, width * 4, width * height * 4,
                               reinterpret_cast<BYTE*>(png.picture.pixels.data()))))
        return std::nullopt;
    // The fourth byte of this format carries no colour, so it is cleared to let pixels compare by
    // colour alone: 0xFF102030 becomes 0x00102030.
    for (auto& p : png.picture.pixels) p &= 0x00FFFFFF;
    return png;
}

}  // namespace e2e
