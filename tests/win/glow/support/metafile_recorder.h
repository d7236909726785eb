// A DC that records what is drawn into it: an enhanced metafile keeps one
// record per drawing call. Header-only, for the glow tests and the control's.
#pragma once
#include <windows.h>

#include <vector>

namespace glow::test {

struct Recording {
    std::vector<DWORD> types;  // the records between the header and the end, in order
    RECTL bounds{};            // inclusive; the header's bounds of all that was drawn
};

class MetafileRecorder {
public:
    MetafileRecorder() : dc_(::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr)) {}
    MetafileRecorder(const MetafileRecorder&) = delete;
    MetafileRecorder& operator=(const MetafileRecorder&) = delete;
    ~MetafileRecorder() {
        if (dc_) ::DeleteEnhMetaFile(::CloseEnhMetaFile(dc_));
    }

    HDC dc() const { return dc_; }

    // Ends the recording and reads it back.
    Recording Finish() {
        Recording r;
        const HENHMETAFILE emf = ::CloseEnhMetaFile(dc_);
        dc_ = nullptr;
        if (!emf) return r;
        const auto collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM to) -> int {
            if (record->iType != EMR_HEADER && record->iType != EMR_EOF)
                reinterpret_cast<std::vector<DWORD>*>(to)->push_back(record->iType);
            return 1;
        };
        ::EnumEnhMetaFile(nullptr, emf, collect, &r.types, nullptr);
        ENHMETAHEADER header{};
        if (::GetEnhMetaFileHeader(emf, sizeof header, &header)) r.bounds = header.rclBounds;
        ::DeleteEnhMetaFile(emf);
        return r;
    }

private:
    HDC dc_;
};

// The records that carry a bitmap to the target.
inline bool IsBitmapTransfer(DWORD type) {
    switch (type) {
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_MASKBLT: case EMR_PLGBLT: case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
        return true;
    }
    return false;
}

}  // namespace glow::test
