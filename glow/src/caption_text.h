#pragma once
#include <memory>

#include "gdiplus_headers.h"
#include "glow/caption.h"
#include "glow/layout.h"
#include "win32/handles.h"

namespace glow {

// The caption of one paint, in GDI+ or, for a face that is no installed
// scalable font, in plain GDI text; both lay out alike.
class CaptionText {
public:
    CaptionText(Gdiplus::Graphics& g, const CaptionSpec& spec);
    CaptionText(const CaptionText&) = delete;
    CaptionText& operator=(const CaptionText&) = delete;
    ~CaptionText();

    // Left edge of the caption's box when centred over a face of W x H and
    // wrapped at its width.
    double MeasureLeft(int W, int H);
    void Draw(const FaceLayout& layout);

private:
    bool MakeGdiplusFont(const wchar_t* face);

    Gdiplus::Graphics& g_;
    const CaptionSpec& spec_;
    std::unique_ptr<Gdiplus::FontFamily> family_;
    std::unique_ptr<Gdiplus::Font> font_;  // null: GDI text with gdiFont_
    win32::unique_hfont gdiFont_;
    Gdiplus::StringFormat format_;
};

}  // namespace glow
