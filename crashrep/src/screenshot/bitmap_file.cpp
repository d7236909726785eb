// The screenshot as a file for the user's image editor, and back. WIC does both
// ends, so whatever an editor saves under the name reads back.
#include <ocidl.h>

#include "screenshot.h"
#include "wic_bitmaps.h"

namespace crashrep {
namespace {

// `created` tells the caller whether the target file has been opened for writing, and so whether a
// failure leaves something to remove.
bool EncodeBitmapFile(IWICImagingFactory& factory, const Screenshot& picture, const std::wstring& path,
                      bool& created) {
    const win32::com_ptr<IWICBitmap> bitmap = WicBitmapOf(factory, picture);
    if (!bitmap) return false;
    win32::com_ptr<IWICStream> file;
    // Opening for writing creates the file or empties an existing one.
    if (FAILED(factory.CreateStream(file.put())) || FAILED(file->InitializeFromFilename(path.c_str(), GENERIC_WRITE)))
        return false;
    // Set only now, so that a failure before this point never makes WriteBitmapFile delete a file
    // it has not touched.
    created = true;
    win32::com_ptr<IWICBitmapEncoder> encoder;
    if (FAILED(factory.CreateEncoder(GUID_ContainerFormatBmp, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(file.get(), WICBitmapEncoderNoCache)))
        return false;
    win32::com_ptr<IWICBitmapFrameEncode> frame;
    win32::com_ptr<IPropertyBag2> options;
    // WIC wants this order: initialize the frame, set its size and format, write the pixels,
    // commit the frame, then commit the encoder.
    if (FAILED(encoder->CreateNewFrame(frame.put(), options.put())) || FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(picture.width, picture.height)))
        return false;
    // 24 bits: a 32-bit bitmap's fourth byte reads as transparency to some editors.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // The encoder may replace `format` with the nearest one it supports, so the conversion below
    // uses the value as it stands after this call.
    if (FAILED(frame->SetPixelFormat(&format))) return false;
    win32::com_ptr<IWICBitmapSource> converted;
    if (FAILED(::WICConvertBitmapSource(format, bitmap.get(), converted.put())) ||
        FAILED(frame->WriteSource(converted.get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit()))
        return false;
    return true;
}

}  // namespace

bool WriteBitmapFile(const Screenshot& picture, const std::wstring& path) {
    bool written = false, created = false;
    {
        // Declared before the factory, so that the factory is released while `com` still exists.
        const win32::ComForCall com;
        if (!com.Usable()) return false;
        const win32::com_ptr<IWICImagingFactory> factory = CreateImagingFactory();
        written = factory && EncodeBitmapFile(*factory, picture, path, created);
    }
    // A half-written file would only confuse the editor.
    if (created && !written) ::DeleteFileW(path.c_str());
    return written;
}

std::optional<Screenshot> ReadPictureFile(const std::wstring& path) {
    const win32::ComForCall com;
    if (!com.Usable()) return std::nullopt;
    const win32::com_ptr<IWICImagingFactory> factory = CreateImagingFactory();
    if (!factory) return std::nullopt;
    win32::com_ptr<IWICBitmapDecoder> decoder;
    win32::com_ptr<IWICBitmapFrameDecode> frame;
    // WIC picks the decoder by the file's content, so a PNG saved under a .bmp name is read too.
    if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())))
        return std::nullopt;
    // Only the first frame counts when a file holds several. The pixels are fetched before the
    // decoder and `com` go out of scope.
    return ScreenshotFrom(*frame);
}

}  // namespace crashrep
