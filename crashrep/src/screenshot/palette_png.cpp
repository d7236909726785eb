// The screenshot as it is sent: WIC picks the palette (median cut), maps the
// pixels to it and writes the PNG; we only connect the pieces.
#include <ocidl.h>

#include "screenshot.h"
#include "wic_bitmaps.h"

namespace crashrep {
namespace {

// Takes the size from Stat and then reads the whole stream in one call. A failed call or a short
// read gives an empty vector, never part of a file. STATFLAG_NONAME leaves out the name, which
// would otherwise have to be freed here.
std::vector<std::uint8_t> StreamBytes(IStream& stream) {
    STATSTG stat{};
    // The limit keeps the size within the ULONG that Read takes and within a 32-bit size_t.
    if (FAILED(stream.Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFF) return {};
    std::vector<std::uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    const LARGE_INTEGER start{};
    ULONG read = 0;
    // Writing moved the stream's position, so it goes back to the start before reading.
    if (FAILED(stream.Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size())
        return {};
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> EncodePalettePng(const Screenshot& picture) {
    // Declared before the interface pointers so that it is destroyed after them: they must be
    // released while the apartment still exists.
    const win32::ComForCall com;
    if (!com.Usable()) return {};
    const win32::com_ptr<IWICImagingFactory> factory = CreateImagingFactory();
    if (!factory) return {};
    const win32::com_ptr<IWICBitmap> bitmap = WicBitmapOf(*factory, picture);
    if (!bitmap) return {};

    // FALSE asks for no transparent entry, so all 256 places can go to colours.
    win32::com_ptr<IWICPalette> palette;
    if (FAILED(factory->CreatePalette(palette.put())) ||
        FAILED(palette->InitializeFromBitmap(bitmap.get(), 256, FALSE)))
        return {};
    // The converter works on demand: pixels are mapped when WriteSource pulls them below, so the
    // bitmap and the palette must be ready first.
    win32::com_ptr<IWICFormatConverter> indexed;
    if (FAILED(factory->CreateFormatConverter(indexed.put())) ||
        FAILED(indexed->Initialize(bitmap.get(), GUID_WICPixelFormat8bppIndexed, WICBitmapDitherTypeNone,
                                   palette.get(), 0.0, WICBitmapPaletteTypeCustom)))
        return {};

    // TRUE ties the memory block to the stream, which frees it on its last release; the result
    // therefore has to be a copy.
    win32::com_ptr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return {};
    win32::com_ptr<IWICBitmapEncoder> encoder;
    if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)))
        return {};
    win32::com_ptr<IWICBitmapFrameEncode> frame;
    win32::com_ptr<IPropertyBag2> options;
    if (FAILED(encoder->CreateNewFrame(frame.put(), options.put())) || FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(picture.width, picture.height)))
        return {};
    WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
    // The encoder names the format it will write; anything but ours is a refusal.
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat8bppIndexed ||
        FAILED(frame->SetPalette(palette.get())) || FAILED(frame->WriteSource(indexed.get(), nullptr)) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return {};
    // Read only after both commits, the frame's before the encoder's: until then the PNG is not
    // complete.
    return StreamBytes(*stream);
}

}  // namespace crashrep
