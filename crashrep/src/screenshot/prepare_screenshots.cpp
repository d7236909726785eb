// Everything the screenshot calls load, loaded once while the program starts.
#include <mutex>

#include "screenshot.h"
#include "wic_bitmaps.h"

namespace crashrep {

void PrepareScreenshots() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One apartment for all: the calls below join it instead of each starting
        // and tearing down its own.
        const win32::ComForCall com;
        if (!com.Usable()) return;
        // One small round of each call: COM, the factory, the palette, the PNG
        // encoder and the scaler load their parts now, not after a crash. The
        // bitmap codec is created once for the same reason.
        const Screenshot sample{2, 2, {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF}};
        EncodePalettePng(sample);
        ScaledToFit(sample, 1, 1);
        if (const win32::com_ptr<IWICImagingFactory> factory = CreateImagingFactory()) {
            win32::com_ptr<IWICBitmapEncoder> encoder;
            factory->CreateEncoder(GUID_ContainerFormatBmp, nullptr, encoder.put());
            win32::com_ptr<IWICBitmapDecoder> decoder;
            factory->CreateDecoder(GUID_ContainerFormatBmp, nullptr, decoder.put());
        }
    });
}

}  // namespace crashrep
